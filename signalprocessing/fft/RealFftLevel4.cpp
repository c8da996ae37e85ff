// The real FFT's transforms at level 4.
#include "signalprocessing/fft/Avx512Floats.h"
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/RealFftWide.h"

namespace Corvane::SignalPrimitives
{

SP_DEFINE_WIDE_REAL_FFT(Level4, Avx512Floats)

} // namespace Corvane::SignalPrimitives
