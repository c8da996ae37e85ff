// The real FFT's transforms at level 3.
#include "signalprocessing/fft/Avx2Floats.h"
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/RealFftWide.h"

namespace Corvane::SignalPrimitives
{

SP_DEFINE_WIDE_REAL_FFT(Level3, Avx2Floats)

} // namespace Corvane::SignalPrimitives
