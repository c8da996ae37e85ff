// Level 4's double-precision cosine kernels, compiled with that level's instruction set.
#include "signalprocessing/trig/TrigVectorKernels.h"

namespace Corvane::SignalPrimitives::Level4
{

int Cos64fMedium(const double* src, double* dst, int len)
{
    return Kernel64f<Cos64fMediumL4Ops<8>, 4, true>(src, dst, len);
}

int Cos64fHigh(const double* src, double* dst, int len)
{
    return Kernel64f<Cos64fHighL4Ops<8>, 2, true>(src, dst, len);
}
} // namespace Corvane::SignalPrimitives::Level4
