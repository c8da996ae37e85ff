// Level 4's single-precision sine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level4
{

int Sin32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fMediumOps, 16, true, 2, true>(src, dst, len);
}

int Sin32fHigh(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fHighOps, 16, true, 2, true>(src, dst, len);
}

int Sin32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fLowOps, 16, true, 2, true>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level4
