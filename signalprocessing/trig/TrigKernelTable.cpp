#include "signalprocessing/trig/TrigKernels.h"

namespace Corvane::SignalPrimitives
{

// Not sorted by level: the FFT set-up of each level knows its own entries. Levels 0 and 1 share
// the high sine and the medium and high cosine; the level-4 double cosine has no low kernel of its
// own and holds the medium one in slots 0 and 2.
const TrigKernelEntry TrigKernelTable[kTrigKernelEntries] = {
    {{Level1::Sin32fMedium, Baseline::Sin32fHigh, Level1::Sin32fLow}},
    {{Baseline::Cos32fMedium, Baseline::Cos32fHigh, Level1::Cos32fLow}},
    {{Level2::Sin32fMedium, Level2::Sin32fHigh, Level2::Sin32fLow}},
    {{Level2::Cos32fMedium, Level2::Cos32fHigh, Level2::Cos32fLow}},
    {{Level3::Sin32fMedium, Level3::Sin32fHigh, Level3::Sin32fLow}},
    {{Level3::Sin64fMedium, Level3::Sin64fHigh, Level3::Sin64fLow}},
    {{Level3::Cos64fMedium, Level3::Cos64fHigh, Level3::Cos64fLow}},
    {{Level3::Cos32fMedium, Level3::Cos32fHigh, Level3::Cos32fLow}},
    {{Baseline::Sin32fMedium, Baseline::Sin32fHigh, Baseline::Sin32fLow}},
    {{Baseline::Cos32fMedium, Baseline::Cos32fHigh, Baseline::Cos32fLow}},
    {{Level4::Sin32fMedium, Level4::Sin32fHigh, Level4::Sin32fLow}},
    {{Level4::Sin64fMedium, Level4::Sin64fHigh, Level4::Sin64fLow}},
    {{Level4::Cos64fMedium, Level4::Cos64fHigh, Level4::Cos64fMedium}},
    {{Level4::Cos32fMedium, Level4::Cos32fHigh, Level4::Cos32fLow}},
};

namespace
{

int High32f(int entry, const float* src, float* dst, int len)
{
    return TrigKernelTable[entry].slots[1].kernel32f(src, dst, len);
}

int High64f(int entry, const double* src, double* dst, int len)
{
    return TrigKernelTable[entry].slots[1].kernel64f(src, dst, len);
}

} // namespace

int Baseline::VecSin32f(const float* src, float* dst, int len)
{
    return High32f(8, src, dst, len);
}

int Baseline::VecCos32f(const float* src, float* dst, int len)
{
    return High32f(9, src, dst, len);
}

int Level1::VecSin32f(const float* src, float* dst, int len)
{
    return High32f(0, src, dst, len);
}

int Level1::VecCos32f(const float* src, float* dst, int len)
{
    return High32f(1, src, dst, len);
}

int Level2::VecSin32f(const float* src, float* dst, int len)
{
    return High32f(2, src, dst, len);
}

int Level2::VecCos32f(const float* src, float* dst, int len)
{
    return High32f(3, src, dst, len);
}

int Level3::VecSin32f(const float* src, float* dst, int len)
{
    return High32f(4, src, dst, len);
}

int Level3::VecCos32f(const float* src, float* dst, int len)
{
    return High32f(7, src, dst, len);
}

int Level3::VecSin64f(const double* src, double* dst, int len)
{
    return High64f(5, src, dst, len);
}

int Level3::VecCos64f(const double* src, double* dst, int len)
{
    return High64f(6, src, dst, len);
}

int Level4::VecSin32f(const float* src, float* dst, int len)
{
    return High32f(10, src, dst, len);
}

int Level4::VecCos32f(const float* src, float* dst, int len)
{
    return High32f(13, src, dst, len);
}

int Level4::VecSin64f(const double* src, double* dst, int len)
{
    return High64f(11, src, dst, len);
}

int Level4::VecCos64f(const double* src, double* dst, int len)
{
    return High64f(12, src, dst, len);
}

} // namespace Corvane::SignalPrimitives
