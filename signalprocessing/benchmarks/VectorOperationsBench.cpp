// Copy, Set, Zero and AddInPlace from 64 bytes to 64 MiB at every level the processor has, beside
// glibc's memcpy and memset on the same buffers, in bytes per second.

#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ProcessorLevels.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace Corvane::SignalPrimitives;

namespace
{

constexpr std::int64_t kSmallest = 64;
constexpr std::int64_t kLargest = 64 << 20;

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<float[], FreeDeleter>;

Buffer MakeBuffer(std::int64_t bytes)
{
    auto* p = static_cast<float*>(std::aligned_alloc(64, static_cast<std::size_t>(bytes)));
    std::memset(p, 0, static_cast<std::size_t>(bytes)); // touch every page before timing
    return Buffer(p);
}

void Finish(benchmark::State& state, std::int64_t bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes);
}

template <class Op> void RunFloats(benchmark::State& state, Op op)
{
    const std::int64_t bytes = state.range(0);
    const auto length = static_cast<std::int32_t>(bytes / 4);
    Buffer a = MakeBuffer(bytes);
    Buffer b = MakeBuffer(bytes);
    for (auto _ : state)
    {
        op(a.get(), b.get(), length);
        benchmark::ClobberMemory();
    }
    Finish(state, bytes);
}

void RegisterLevel(int level)
{
    const LevelOperations* ops = LevelOperations::ForLevel(level);
    if (ops == nullptr)
        return;
    const std::string suffix = "/level" + std::to_string(level);
    benchmark::RegisterBenchmark(
        ("Copy" + suffix).c_str(), [ops](benchmark::State& state)
        { RunFloats(state, [ops](float* a, float* b, std::int32_t n) { ops->copy(a, b, n); }); })
        ->RangeMultiplier(4)
        ->Range(kSmallest, kLargest);
    benchmark::RegisterBenchmark(
        ("Set" + suffix).c_str(), [ops](benchmark::State& state)
        { RunFloats(state, [ops](float*, float* b, std::int32_t n) { ops->set(1.5f, b, n); }); })
        ->RangeMultiplier(4)
        ->Range(kSmallest, kLargest);
    benchmark::RegisterBenchmark(
        ("Zero" + suffix).c_str(), [ops](benchmark::State& state)
        { RunFloats(state, [ops](float*, float* b, std::int32_t n) { ops->zero(b, n); }); })
        ->RangeMultiplier(4)
        ->Range(kSmallest, kLargest);
    benchmark::RegisterBenchmark(
        ("AddInPlace" + suffix).c_str(), [ops](benchmark::State& state)
        { RunFloats(state, [ops](float* a, float* b, std::int32_t n) { ops->addInPlace(a, b, n); }); })
        ->RangeMultiplier(4)
        ->Range(kSmallest, kLargest);
}

void Memcpy(benchmark::State& state)
{
    RunFloats(state,
              [](float* a, float* b, std::int32_t n) { std::memcpy(b, a, 4 * static_cast<std::size_t>(n)); });
}
BENCHMARK(Memcpy)->RangeMultiplier(4)->Range(kSmallest, kLargest);

void MemsetZero(benchmark::State& state)
{
    RunFloats(state,
              [](float*, float* b, std::int32_t n) { std::memset(b, 0, 4 * static_cast<std::size_t>(n)); });
}
BENCHMARK(MemsetZero)->RangeMultiplier(4)->Range(kSmallest, kLargest);

const int kRegistered = []
{
    for (int level = ProcessorLevels::kLowest; level <= ProcessorLevels::kHighest; ++level)
        RegisterLevel(level);
    return 0;
}();

} // namespace
