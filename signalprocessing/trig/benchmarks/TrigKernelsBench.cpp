// Throughput of every accuracy class at every level the processor has, beside SLEEF's function of
// the same instruction set and accuracy (u10 for high, u35 for medium, the fast u3500 for low), on
// 4096 arguments in [0, π/4] (the FFT set-up's use) and in [−10000, 10000].
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/trig/TrigKernels.h"
#include "signalprocessing/trig/benchmarks/TrigSleefArrays.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr int kCount = 4096;

// Entries of TrigKernelTable for each level's sine and cosine.
constexpr int kSinEntry32[5] = {8, 0, 2, 4, 10};
constexpr int kCosEntry32[5] = {9, 1, 3, 7, 13};
constexpr int kSinEntry64[5] = {-1, -1, -1, 5, 11};
constexpr int kCosEntry64[5] = {-1, -1, -1, 6, 12};
const char* const kClassNames[3] = {"Medium", "High", "Low"};

const TrigSleefArrays& SleefOf(int level)
{
    static const TrigSleefArrays arrays[5] = {TrigSleefLevel0(), TrigSleefLevel1(), TrigSleefLevel2(),
                                              TrigSleefLevel3(), TrigSleefLevel4()};
    return arrays[level];
}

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

template <class T, class Ours, class Theirs>
void RegisterPair(const std::string& name, Ours ours, Theirs sleef, bool wide)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& s)
                                 {
                                     Run<T>(
                                         s, [=](const T* a, T* b, int n) { ours(a, b, n); }, wide);
                                 });
    benchmark::RegisterBenchmark((name + "/sleef").c_str(),
                                 [=](benchmark::State& s) { Run<T>(s, sleef, wide); });
}

int Register()
{
    for (int level = 0; level <= 4; ++level)
    {
        if (!ProcessorLevels::Has(level))
            continue;
        const TrigSleefArrays& sleef = SleefOf(level);
        for (int function = 0; function < 2; ++function)
            for (int cls = 0; cls < 3; ++cls)
                for (const bool wide : {false, true})
                {
                    const std::string name =
                        "Level" + std::to_string(level) + "/" + (function == 0 ? "Sin" : "Cos");
                    const std::string range = wide ? "/pm10000" : "/0toPiOver4";
                    const int entry32 = function == 0 ? kSinEntry32[level] : kCosEntry32[level];
                    RegisterPair<float>(name + "32f" + kClassNames[cls] + range,
                                        TrigKernelTable[entry32].slots[cls].kernel32f,
                                        sleef.f32[function][cls], wide);
                    if (level < 3)
                        continue;
                    const int entry64 = function == 0 ? kSinEntry64[level] : kCosEntry64[level];
                    RegisterPair<double>(name + "64f" + kClassNames[cls] + range,
                                         TrigKernelTable[entry64].slots[cls].kernel64f,
                                         sleef.f64[function][cls], wide);
                }
    }
    return 0;
}

const int kRegistered = Register();

} // namespace
} // namespace Corvane::SignalPrimitives
