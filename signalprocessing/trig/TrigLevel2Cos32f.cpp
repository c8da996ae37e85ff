// Level 2's single-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level2
{

int Cos32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fMediumOps, 8, false, 4, false>(src, dst, len);
}

int Cos32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fHighOps, 8, false, 4, false>(src, dst, len);
}

int Cos32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fLowOps, 8, false, 2, false>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level2
