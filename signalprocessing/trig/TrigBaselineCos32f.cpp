// Level 0's single-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Baseline
{

int Cos32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fMediumOps, 4, false, 4, false>(src, dst, len);
}

int Cos32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fHighOps, 4, false, 2, false>(src, dst, len);
}

int Cos32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fLowOps, 4, false, 4, false>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Baseline
