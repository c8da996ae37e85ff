// Level 3's double-precision sine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigScalarModel.h"
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level3
{

int Sin64fMedium(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fMediumL3Ops<4>, 8, false>(src, dst, len);
}

int Sin64fHigh(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fHighL3Ops<4>, 2, false>(src, dst, len);
}

int Sin64fLow(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fLowOps<4, 3>, 2, false>(src, dst, len);
}
int Sin64fLowLane(const double* arg, double* result)
{
    return TrigScalarModel::Sin64fLowLane(arg, result, 3);
}

} // namespace Corvane::SignalPrimitives::Level3
