// Level 0's single-precision sine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Baseline
{

int Sin32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fMediumOps, 4, false, 2, false>(src, dst, len);
}

int Sin32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fHighOps, 4, false, 2, false>(src, dst, len);
}

int Sin32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fLowOps, 4, false, 2, false>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Baseline
