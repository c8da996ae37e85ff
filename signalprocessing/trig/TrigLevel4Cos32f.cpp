// Level 4's single-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level4
{

int Cos32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fMediumOps, 16, true, 2, true>(src, dst, len);
}

int Cos32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fHighOps, 16, true, 2, true>(src, dst, len);
}

int Cos32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fLowOps, 16, true, 2, true>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level4
