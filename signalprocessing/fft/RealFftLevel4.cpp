// The real FFT's transforms at level 4.
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/RealFftWide.h"

namespace Corvane::SignalPrimitives
{

SP_DEFINE_WIDE_REAL_FFT(Level4)

} // namespace Corvane::SignalPrimitives
