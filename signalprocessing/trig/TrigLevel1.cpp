// Level 1's single-precision kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level1
{

int Sin32fMedium(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fMediumOps, 4, false, 4, false>(src, dst, len);
}

int Sin32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Sin32fLowOps, 4, false, 4, false>(src, dst, len);
}

int Cos32fLow(const float* src, float* dst, int len)
{
    return Kernel32f<Cos32fLowOps, 4, false, 4, false>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level1
