// Level 3's double-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigScalarModel.h"
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level3
{

int Cos64fMedium(const double* src, double* dst, int len)
{
    return Kernel64f<Cos64fL3Ops<4, true>, 8, false>(src, dst, len);
}

int Cos64fHigh(const double* src, double* dst, int len)
{
    return Kernel64f<Cos64fHighL3Ops<4>, 2, false>(src, dst, len);
}

int Cos64fLow(const double* src, double* dst, int len)
{
    return Kernel64f<Cos64fL3Ops<4, false>, 8, false>(src, dst, len);
}
int Cos64fLowLane(const double* arg, double* result)
{
    return TrigScalarModel::Cos64fLowLane(arg, result);
}

} // namespace Corvane::SignalPrimitives::Level3
