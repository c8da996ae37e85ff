// Level 4's double-precision sine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigScalarModel.h"
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level4
{

int Sin64fMedium(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fMediumL4Ops<8>, 4, true>(src, dst, len);
}

int Sin64fHigh(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fHighL4Ops<8>, 2, true>(src, dst, len);
}

int Sin64fLow(const double* src, double* dst, int len)
{
    return Kernel64f<Sin64fLowOps<8, 4>, 4, true>(src, dst, len);
}
int Sin64fLowLane(const double* arg, double* result)
{
    return TrigScalarModel::Sin64fLowLane(arg, result, 4);
}

} // namespace Corvane::SignalPrimitives::Level4
