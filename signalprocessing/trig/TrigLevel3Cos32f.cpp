// Level 3's single-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level3
{

int Cos32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fMediumOps, 8, true, 2, false>(src, dst, len);
}

int Cos32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fHighOps, 8, true, 4, false>(src, dst, len);
}

int Cos32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fLowOps, 8, true, 2, false>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level3
