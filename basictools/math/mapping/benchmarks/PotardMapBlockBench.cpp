// Block mapping against value-by-value mapping over a million positions, for the exponential and the
// power curves, with the largest deviation from a double-precision reference as a counter. Where the
// SLEEF vector library is available it runs the same formulas beside ours for comparison.
#include "basictools/math/mapping/PotardMappingUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#if defined(SL_WITH_SLEEF)
#include <sleef.h>
#endif

using namespace Corvane::MappingTools;
using namespace Corvane::MappingTools::PotardMappingUtils;

namespace
{

constexpr std::size_t kCount = 1 << 20;

struct AlignedFree
{
    void operator()(float* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<float[], AlignedFree>;

Buffer MakeBuffer()
{
    return Buffer(static_cast<float*>(std::aligned_alloc(64, kCount * sizeof(float))));
}

void FillPositions(float* v)
{
    for (std::size_t i = 0; i < kCount; ++i)
        v[i] = static_cast<float>(i) / static_cast<float>(kCount - 1);
}

struct Curve
{
    const char* tag;
    std::function<double(double)> exact;
};

double MaxError(const float* got, const Curve& curve)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < kCount; ++i)
    {
        const double x = static_cast<double>(i) / static_cast<double>(kCount - 1);
        worst = std::fmax(worst, std::fabs(static_cast<double>(got[i]) - curve.exact(static_cast<float>(x))));
    }
    return worst;
}

Curve CurveOf(int index)
{
    switch (index)
    {
    case 0:
        return {"PotA", [](double x) { return (std::exp(4.429489 * x) - 1.0) * 0.012064393; }};
    case 1:
        return {"Exp(3)", [](double x) { return (std::exp(3.0 * x) - 1.0) / (std::exp(3.0) - 1.0); }};
    case 2:
        return {"X(2.5)", [](double x) { return std::pow(x, 2.5); }};
    default:
        return {"InvX(2.5)", [](double x) { return 1.0 - std::pow(1.0 - x, 2.5); }};
    }
}

void ReportError(benchmark::State& state, const float* result, const Curve& curve)
{
    state.counters["max_error"] = MaxError(result, curve);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
    state.SetLabel(curve.tag);
}

void BM_MapEachValue(benchmark::State& state)
{
    const Curve curve = CurveOf(static_cast<int>(state.range(0)));
    const PotardMappingHolder holder = CreateMappingFromName(curve.tag, -1, 0.0f, 1.0f);
    Buffer positions = MakeBuffer();
    Buffer out = MakeBuffer();
    FillPositions(positions.get());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kCount; ++i)
            out[i] = holder.current->Map(positions[i]);
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    ReportError(state, out.get(), curve);
}

void BM_MapBlock(benchmark::State& state)
{
    const Curve curve = CurveOf(static_cast<int>(state.range(0)));
    const PotardMappingHolder holder = CreateMappingFromName(curve.tag, -1, 0.0f, 1.0f);
    Buffer positions = MakeBuffer();
    Buffer out = MakeBuffer();
    FillPositions(positions.get());
    for (auto _ : state)
    {
        std::copy(positions.get(), positions.get() + kCount, out.get());
        holder.current->MapBlock(out.get(), kCount);
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    ReportError(state, out.get(), curve);
}

#if defined(SL_WITH_SLEEF)
void BM_SleefReference(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    const Curve curve = CurveOf(index);
    const PotardMappingHolder holder = CreateMappingFromName(curve.tag, -1, 0.0f, 1.0f);
    const float order = holder.current->GetOrder();
    const float scale = index == 0 ? 0.012064393f : 1.0f / (std::exp(order) - 1.0f);
    Buffer positions = MakeBuffer();
    Buffer out = MakeBuffer();
    FillPositions(positions.get());
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 k = _mm_set1_ps(order);
    const __m128 s = _mm_set1_ps(scale);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kCount; i += 4)
        {
            const __m128 x = _mm_load_ps(positions.get() + i);
            __m128 r;
            if (index <= 1)
                r = _mm_mul_ps(_mm_sub_ps(Sleef_expf4_u10(_mm_mul_ps(k, x)), one), s);
            else if (index == 2)
                r = Sleef_powf4_u10(x, k);
            else
                r = _mm_sub_ps(one, Sleef_powf4_u10(_mm_sub_ps(one, x), k));
            _mm_store_ps(out.get() + i, r);
        }
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    ReportError(state, out.get(), curve);
}
BENCHMARK(BM_SleefReference)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_MapEachValue)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapBlock)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
