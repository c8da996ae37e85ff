// The real FFT of orders 10 to 17, forward and inverse, out of place (orders 18 to 22 forward, dispatched):
// through the dispatch and at every level the processor has, beside FFTW's single-precision r2c and c2r
// (planned once with FFTW_MEASURE outside the timing, one thread). Rows give the time per transform and
// MFLOPS as 2.5·N·log2 N / t; the record's set-up and FFTW's planning are rows and counters of their own.
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/SignalPrimitives.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr int kLowestOrder = 10;
constexpr int kHighestOrder = 17;
// The large orders, forward only: dispatched and beside FFTW.
constexpr int kLargeLowestOrder = 18;
constexpr int kLargeHighestOrder = 22;

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};

// 64-byte aligned, touched before any timing.
template <typename T> std::unique_ptr<T[], FreeDeleter> Aligned(std::size_t count)
{
    const std::size_t bytes = (count * sizeof(T) + 63) / 64 * 64;
    auto* p = static_cast<T*>(std::aligned_alloc(64, bytes));
    std::memset(static_cast<void*>(p), 0, bytes);
    return std::unique_ptr<T[], FreeDeleter>(p);
}

void FillSignal(float* x, std::size_t n)
{
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < n; ++i)
    {
        state = state * 1664525u + 1013904223u;
        x[i] = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
}

void SetRate(benchmark::State& state, std::size_t n, int order)
{
    const double flops = 2.5 * static_cast<double>(n) * order;
    state.counters["MFLOPS"] = benchmark::Counter(flops / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// One record with its buffers, made by one level's (or the dispatch's) size query and set-up.
struct Record
{
    Record(LevelOperations::GetRealFftSizeFn size, LevelOperations::InitRealFftFn init, int order)
    {
        std::int32_t specSize = 0, initSize = 0, workSize = 0;
        if (size(order, 8, 0, &specSize, &initSize, &workSize) != 0)
            return;
        specMemory = Aligned<std::uint8_t>(static_cast<std::size_t>(specSize));
        initBuffer = Aligned<std::uint8_t>(static_cast<std::size_t>(initSize) + 1);
        work = Aligned<std::uint8_t>(static_cast<std::size_t>(workSize) + 1);
        ok = init(&fftRecord, order, 8, 0, specMemory.get(), initBuffer.get()) == 0;
    }
    std::unique_ptr<std::uint8_t[], FreeDeleter> specMemory, initBuffer, work;
    RealFftSpec* fftRecord = nullptr;
    bool ok = false;
};

struct Transforms
{
    LevelOperations::GetRealFftSizeFn size;
    LevelOperations::InitRealFftFn init;
    LevelOperations::RealFftForwardFn forward;
    LevelOperations::RealFftInverseFn inverse;
};

void Forward(benchmark::State& state, Transforms ops)
{
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    Record record(ops.size, ops.init, order);
    if (!record.ok)
    {
        state.SkipWithError("set-up failed");
        return;
    }
    auto x = Aligned<float>(n);
    auto spectrum = Aligned<float>(n + 2);
    FillSignal(x.get(), n);
    for (auto _ : state)
    {
        ops.forward(x.get(), spectrum.get(), record.fftRecord, record.work.get());
        benchmark::ClobberMemory();
    }
    SetRate(state, n, order);
}

void Inverse(benchmark::State& state, Transforms ops)
{
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    Record record(ops.size, ops.init, order);
    if (!record.ok)
    {
        state.SkipWithError("set-up failed");
        return;
    }
    auto x = Aligned<float>(n);
    auto spectrum = Aligned<float>(n + 2);
    auto input = Aligned<float>(n + 2);
    auto y = Aligned<float>(n);
    FillSignal(x.get(), n);
    ops.forward(x.get(), spectrum.get(), record.fftRecord, record.work.get());
    for (auto _ : state)
    {
        // As on FFTW's side, whose c2r overwrites its input.
        std::memcpy(input.get(), spectrum.get(), (n + 2) * sizeof(float));
        ops.inverse(input.get(), y.get(), record.fftRecord, record.work.get());
        benchmark::ClobberMemory();
    }
    SetRate(state, n, order);
}

void Init(benchmark::State& state, Transforms ops)
{
    const int order = static_cast<int>(state.range(0));
    std::int32_t specSize = 0, initSize = 0, workSize = 0;
    ops.size(order, 8, 0, &specSize, &initSize, &workSize);
    auto specMemory = Aligned<std::uint8_t>(static_cast<std::size_t>(specSize));
    auto initBuffer = Aligned<std::uint8_t>(static_cast<std::size_t>(initSize) + 1);
    RealFftSpec* fftRecord = nullptr;
    for (auto _ : state)
    {
        ops.init(&fftRecord, order, 8, 0, specMemory.get(), initBuffer.get());
        benchmark::DoNotOptimize(fftRecord);
        benchmark::ClobberMemory();
    }
}

// FFTW's plans of one size, made once per process (FFTW_MEASURE runs trial transforms), with the
// time their planning took.
struct FftwPlans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
    double forwardPlanSeconds = 0;
    double inversePlanSeconds = 0;
    std::unique_ptr<float[], FreeDeleter> x, spectrum, input, y;
};

FftwPlans& PlansFor(int order)
{
    static std::map<int, FftwPlans> plans;
    FftwPlans& p = plans[order];
    if (p.forward != nullptr)
        return p;
    const int n = 1 << order;
    p.x = Aligned<float>(static_cast<std::size_t>(n));
    p.spectrum = Aligned<float>(static_cast<std::size_t>(n) + 2);
    p.input = Aligned<float>(static_cast<std::size_t>(n) + 2);
    p.y = Aligned<float>(static_cast<std::size_t>(n));
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    p.forward =
        fftwf_plan_dft_r2c_1d(n, p.x.get(), reinterpret_cast<fftwf_complex*>(p.spectrum.get()), FFTW_MEASURE);
    p.forwardPlanSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    p.inverse =
        fftwf_plan_dft_c2r_1d(n, reinterpret_cast<fftwf_complex*>(p.input.get()), p.y.get(), FFTW_MEASURE);
    p.inversePlanSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Planning with FFTW_MEASURE overwrites the arrays: the data is set afterwards.
    FillSignal(p.x.get(), static_cast<std::size_t>(n));
    fftwf_execute(p.forward);
    return p;
}

void FftwForward(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    FftwPlans& p = PlansFor(order);
    for (auto _ : state)
    {
        fftwf_execute(p.forward);
        benchmark::ClobberMemory();
    }
    SetRate(state, std::size_t{1} << order, order);
    state.counters["plan_ms"] = p.forwardPlanSeconds * 1e3;
}

void FftwInverse(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    const std::size_t n = std::size_t{1} << order;
    FftwPlans& p = PlansFor(order);
    for (auto _ : state)
    {
        std::memcpy(p.input.get(), p.spectrum.get(), (n + 2) * sizeof(float));
        fftwf_execute(p.inverse);
        benchmark::ClobberMemory();
    }
    SetRate(state, n, order);
    state.counters["plan_ms"] = p.inversePlanSeconds * 1e3;
}

void Register(const std::string& name, Transforms ops)
{
    benchmark::RegisterBenchmark(("RealFftForward/" + name).c_str(),
                                 [ops](benchmark::State& s) { Forward(s, ops); })
        ->DenseRange(kLowestOrder, kHighestOrder);
    benchmark::RegisterBenchmark(("RealFftInverse/" + name).c_str(),
                                 [ops](benchmark::State& s) { Inverse(s, ops); })
        ->DenseRange(kLowestOrder, kHighestOrder);
    benchmark::RegisterBenchmark(("InitRealFft/" + name).c_str(),
                                 [ops](benchmark::State& s) { Init(s, ops); })
        ->DenseRange(kLowestOrder, kHighestOrder);
}

const int kRegistered = []
{
    Register("dispatched", {GetRealFftSize, InitRealFft, RealFftForward, RealFftInverse});
    for (int level = ProcessorLevels::kLowest; level <= ProcessorLevels::kHighest; ++level)
        if (const LevelOperations* ops = LevelOperations::ForLevel(level))
            Register("level" + std::to_string(level),
                     {ops->getRealFftSize, ops->initRealFft, ops->realFftForward, ops->realFftInverse});
    benchmark::RegisterBenchmark("FftwR2c", FftwForward)->DenseRange(kLowestOrder, kHighestOrder);
    benchmark::RegisterBenchmark("FftwC2r", FftwInverse)->DenseRange(kLowestOrder, kHighestOrder);
    const Transforms dispatched = {GetRealFftSize, InitRealFft, RealFftForward, RealFftInverse};
    benchmark::RegisterBenchmark("RealFftForward/dispatched",
                                 [dispatched](benchmark::State& s) { Forward(s, dispatched); })
        ->DenseRange(kLargeLowestOrder, kLargeHighestOrder)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FftwR2c", FftwForward)
        ->DenseRange(kLargeLowestOrder, kLargeHighestOrder)
        ->Unit(benchmark::kMicrosecond);
    return 0;
}();

} // namespace
} // namespace Corvane::SignalPrimitives
