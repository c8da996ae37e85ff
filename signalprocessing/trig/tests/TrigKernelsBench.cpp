// Throughput of every accuracy class at every level the processor has, beside SLEEF's function of
// the same instruction set and accuracy (u10 for high, u35 for medium, the fast u3500 for low), on
// 4096 arguments in [0, π/4] (the FFT set-up's use) and in [−10000, 10000].
#include "signalprocessing/trig/TrigKernels.h"
#define SL_TRIG_WITHOUT_GTEST
#include "signalprocessing/trig/tests/LevelSkipStandIn.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <sleef.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr int kCount = 4096;

using Array32f = void (*)(const float*, float*, int);
using Array64f = void (*)(const double*, double*, int);

#define SL_SLEEF_ARRAY(name, target, type, vec, lanes, load, store, fn)                                      \
    __attribute__((target(target))) void name(const type* s, type* d, int n)                                 \
    {                                                                                                        \
        for (int i = 0; i < n; i += lanes)                                                                   \
            store(d + i, fn(load(s + i)));                                                                   \
    }

#define SL_SLEEF_LEVEL32(level, target, vec, lanes, load, store, suffix)                                     \
    SL_SLEEF_ARRAY(SinHigh##level, target, float, vec, lanes, load, store, Sleef_sinf##lanes##_u10##suffix)  \
    SL_SLEEF_ARRAY(SinMedium##level, target, float, vec, lanes, load, store,                                 \
                   Sleef_sinf##lanes##_u35##suffix)                                                          \
    SL_SLEEF_ARRAY(SinLow##level, target, float, vec, lanes, load, store,                                    \
                   Sleef_fastsinf##lanes##_u3500##suffix)                                                    \
    SL_SLEEF_ARRAY(CosHigh##level, target, float, vec, lanes, load, store, Sleef_cosf##lanes##_u10##suffix)  \
    SL_SLEEF_ARRAY(CosMedium##level, target, float, vec, lanes, load, store,                                 \
                   Sleef_cosf##lanes##_u35##suffix)                                                          \
    SL_SLEEF_ARRAY(CosLow##level, target, float, vec, lanes, load, store,                                    \
                   Sleef_fastcosf##lanes##_u3500##suffix)

#define SL_SLEEF_LEVEL64(level, target, vec, lanes, load, store, suffix)                                     \
    SL_SLEEF_ARRAY(SinHigh64##level, target, double, vec, lanes, load, store,                                \
                   Sleef_sind##lanes##_u10##suffix)                                                          \
    SL_SLEEF_ARRAY(SinMedium64##level, target, double, vec, lanes, load, store,                              \
                   Sleef_sind##lanes##_u35##suffix)                                                          \
    SL_SLEEF_ARRAY(SinLow64##level, target, double, vec, lanes, load, store,                                 \
                   Sleef_fastsind##lanes##_u3500##suffix)                                                    \
    SL_SLEEF_ARRAY(CosHigh64##level, target, double, vec, lanes, load, store,                                \
                   Sleef_cosd##lanes##_u10##suffix)                                                          \
    SL_SLEEF_ARRAY(CosMedium64##level, target, double, vec, lanes, load, store,                              \
                   Sleef_cosd##lanes##_u35##suffix)                                                          \
    SL_SLEEF_ARRAY(CosLow64##level, target, double, vec, lanes, load, store,                                 \
                   Sleef_fastcosd##lanes##_u3500##suffix)

SL_SLEEF_LEVEL32(0, "sse2", __m128, 4, _mm_loadu_ps, _mm_storeu_ps, sse2)
SL_SLEEF_LEVEL32(1, "sse4.1", __m128, 4, _mm_loadu_ps, _mm_storeu_ps, sse4)
SL_SLEEF_LEVEL32(2, "avx", __m256, 8, _mm256_loadu_ps, _mm256_storeu_ps, avx)
SL_SLEEF_LEVEL32(3, "avx2,fma", __m256, 8, _mm256_loadu_ps, _mm256_storeu_ps, avx2)
SL_SLEEF_LEVEL32(4, "avx512f", __m512, 16, _mm512_loadu_ps, _mm512_storeu_ps, avx512f)
SL_SLEEF_LEVEL64(3, "avx2,fma", __m256d, 4, _mm256_loadu_pd, _mm256_storeu_pd, avx2)
SL_SLEEF_LEVEL64(4, "avx512f", __m512d, 8, _mm512_loadu_pd, _mm512_storeu_pd, avx512f)

// Entry of TrigKernelTable for each level's single-precision sine and cosine, and double ones.
constexpr int kSinEntry32[5] = {8, 0, 2, 4, 10};
constexpr int kCosEntry32[5] = {9, 1, 3, 7, 13};
constexpr int kSinEntry64[5] = {-1, -1, -1, 5, 11};
constexpr int kCosEntry64[5] = {-1, -1, -1, 6, 12};
const char* const kClassNames[3] = {"Medium", "High", "Low"};

const Array32f kSleef32[5][2][3] = {
    {{SinMedium0, SinHigh0, SinLow0}, {CosMedium0, CosHigh0, CosLow0}},
    {{SinMedium1, SinHigh1, SinLow1}, {CosMedium1, CosHigh1, CosLow1}},
    {{SinMedium2, SinHigh2, SinLow2}, {CosMedium2, CosHigh2, CosLow2}},
    {{SinMedium3, SinHigh3, SinLow3}, {CosMedium3, CosHigh3, CosLow3}},
    {{SinMedium4, SinHigh4, SinLow4}, {CosMedium4, CosHigh4, CosLow4}},
};
const Array64f kSleef64[2][2][3] = {
    {{SinMedium643, SinHigh643, SinLow643}, {CosMedium643, CosHigh643, CosLow643}},
    {{SinMedium644, SinHigh644, SinLow644}, {CosMedium644, CosHigh644, CosLow644}},
};

template <class T> std::vector<T> Arguments(bool wide)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> d(wide ? -10000.0 : 0.0, wide ? 10000.0 : 0.7853981633974483);
    std::vector<T> v(kCount);
    for (T& x : v)
        x = static_cast<T>(d(random));
    return v;
}

template <class T>
void Run(benchmark::State& state, const std::function<void(const T*, T*, int)>& f, bool wide)
{
    const std::vector<T> src = Arguments<T>(wide);
    std::vector<T> dst(kCount);
    for (auto _ : state)
    {
        f(src.data(), dst.data(), kCount);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

int Register()
{
    for (int level = 0; level <= 4; ++level)
    {
        if (!TrigMissingFeatures(level).empty())
            continue;
        for (int function = 0; function < 2; ++function)
            for (int cls = 0; cls < 3; ++cls)
                for (const bool wide : {false, true})
                {
                    const std::string range = wide ? "/pm10000" : "/0toPiOver4";
                    const std::string fn = function == 0 ? "Sin" : "Cos";
                    const std::string base = "Level" + std::to_string(level) + "/" + fn;
                    const TrigKernel32f ours32 =
                        TrigKernelTable[function == 0 ? kSinEntry32[level] : kCosEntry32[level]]
                            .slots[cls]
                            .kernel32f;
                    const Array32f sleef32 = kSleef32[level][function][cls];
                    benchmark::RegisterBenchmark(
                        (base + "32f" + kClassNames[cls] + range).c_str(),
                        [=](benchmark::State& s)
                        {
                            Run<float>(
                                s, [=](const float* a, float* b, int n) { ours32(a, b, n); }, wide);
                        });
                    benchmark::RegisterBenchmark((base + "32f" + kClassNames[cls] + range + "/sleef").c_str(),
                                                 [=](benchmark::State& s) { Run<float>(s, sleef32, wide); });
                    if (level < 3)
                        continue;
                    const TrigKernel64f ours64 =
                        TrigKernelTable[function == 0 ? kSinEntry64[level] : kCosEntry64[level]]
                            .slots[cls]
                            .kernel64f;
                    const Array64f sleef64 = kSleef64[level - 3][function][cls];
                    benchmark::RegisterBenchmark(
                        (base + "64f" + kClassNames[cls] + range).c_str(),
                        [=](benchmark::State& s)
                        {
                            Run<double>(
                                s, [=](const double* a, double* b, int n) { ours64(a, b, n); }, wide);
                        });
                    benchmark::RegisterBenchmark((base + "64f" + kClassNames[cls] + range + "/sleef").c_str(),
                                                 [=](benchmark::State& s) { Run<double>(s, sleef64, wide); });
                }
    }
    return 0;
}

const int kRegistered = Register();

} // namespace
} // namespace Corvane::SignalPrimitives
