#pragma once

// Every sine and cosine kernel with the level whose instruction set it needs and the family whose
// arithmetic it runs, for the tests and benchmarks that go through all of them.

#include "signalprocessing/trig/TrigKernels.h"
#include "signalprocessing/trig/TrigScalarModel.h"

#include <ostream>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{

struct TrigKernelInfo
{
    std::string name;
    int level;
    TrigFamily family;
    TrigKernel32f kernel32f;
    TrigKernel64f kernel64f;
};

inline const std::vector<TrigKernelInfo>& AllTrigKernels()
{
    using F = TrigFamily;
    static const std::vector<TrigKernelInfo> kernels = {
        {"Baseline::Sin32fMedium", 0, F::Sin32fMedium, Baseline::Sin32fMedium, nullptr},
        {"Baseline::Sin32fHigh", 0, F::Sin32fHigh, Baseline::Sin32fHigh, nullptr},
        {"Baseline::Sin32fLow", 0, F::Sin32fLow, Baseline::Sin32fLow, nullptr},
        {"Baseline::Cos32fMedium", 0, F::Cos32fMedium, Baseline::Cos32fMedium, nullptr},
        {"Baseline::Cos32fHigh", 0, F::Cos32fHigh, Baseline::Cos32fHigh, nullptr},
        {"Baseline::Cos32fLow", 0, F::Cos32fLow, Baseline::Cos32fLow, nullptr},
        {"Level1::Sin32fMedium", 1, F::Sin32fMedium, Level1::Sin32fMedium, nullptr},
        {"Level1::Sin32fLow", 1, F::Sin32fLow, Level1::Sin32fLow, nullptr},
        {"Level1::Cos32fLow", 1, F::Cos32fLow, Level1::Cos32fLow, nullptr},
        {"Level2::Sin32fMedium", 2, F::Sin32fMedium, Level2::Sin32fMedium, nullptr},
        {"Level2::Sin32fHigh", 2, F::Sin32fHigh, Level2::Sin32fHigh, nullptr},
        {"Level2::Sin32fLow", 2, F::Sin32fLow, Level2::Sin32fLow, nullptr},
        {"Level2::Cos32fMedium", 2, F::Cos32fMedium, Level2::Cos32fMedium, nullptr},
        {"Level2::Cos32fHigh", 2, F::Cos32fHigh, Level2::Cos32fHigh, nullptr},
        {"Level2::Cos32fLow", 2, F::Cos32fLow, Level2::Cos32fLow, nullptr},
        {"Level3::Sin32fMedium", 3, F::Sin32fMedium, Level3::Sin32fMedium, nullptr},
        {"Level3::Sin32fHigh", 3, F::Sin32fHigh, Level3::Sin32fHigh, nullptr},
        {"Level3::Sin32fLow", 3, F::Sin32fLow, Level3::Sin32fLow, nullptr},
        {"Level3::Cos32fMedium", 3, F::Cos32fMedium, Level3::Cos32fMedium, nullptr},
        {"Level3::Cos32fHigh", 3, F::Cos32fHigh, Level3::Cos32fHigh, nullptr},
        {"Level3::Cos32fLow", 3, F::Cos32fLow, Level3::Cos32fLow, nullptr},
        {"Level3::Sin64fMedium", 3, F::Sin64fMedium, nullptr, Level3::Sin64fMedium},
        {"Level3::Sin64fHigh", 3, F::Sin64fHigh, nullptr, Level3::Sin64fHigh},
        {"Level3::Sin64fLow", 3, F::Sin64fLow, nullptr, Level3::Sin64fLow},
        {"Level3::Cos64fMedium", 3, F::Cos64fMedium, nullptr, Level3::Cos64fMedium},
        {"Level3::Cos64fHigh", 3, F::Cos64fHigh, nullptr, Level3::Cos64fHigh},
        {"Level3::Cos64fLow", 3, F::Cos64fLow, nullptr, Level3::Cos64fLow},
        {"Level4::Sin32fMedium", 4, F::Sin32fMedium, Level4::Sin32fMedium, nullptr},
        {"Level4::Sin32fHigh", 4, F::Sin32fHigh, Level4::Sin32fHigh, nullptr},
        {"Level4::Sin32fLow", 4, F::Sin32fLow, Level4::Sin32fLow, nullptr},
        {"Level4::Cos32fMedium", 4, F::Cos32fMedium, Level4::Cos32fMedium, nullptr},
        {"Level4::Cos32fHigh", 4, F::Cos32fHigh, Level4::Cos32fHigh, nullptr},
        {"Level4::Cos32fLow", 4, F::Cos32fLow, Level4::Cos32fLow, nullptr},
        {"Level4::Sin64fMedium", 4, F::Sin64fMedium, nullptr, Level4::Sin64fMedium},
        {"Level4::Sin64fHigh", 4, F::Sin64fHigh, nullptr, Level4::Sin64fHigh},
        {"Level4::Sin64fLow", 4, F::Sin64fLow, nullptr, Level4::Sin64fLow},
        {"Level4::Cos64fMedium", 4, F::Cos64fMedium, nullptr, Level4::Cos64fMedium},
        {"Level4::Cos64fHigh", 4, F::Cos64fHigh, nullptr, Level4::Cos64fHigh},
    };
    return kernels;
}

inline void PrintTo(const TrigKernelInfo& k, std::ostream* os)
{
    *os << k.name;
}

inline std::string TrigTestName(const std::string& kernelName)
{
    std::string out;
    for (const char c : kernelName)
        if (c != ':')
            out += c;
    return out;
}

} // namespace Corvane::SignalPrimitives
