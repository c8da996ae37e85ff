// The real FFT at level 0 (and levels 1 and 2, which give its bits): the complex FFT with built-in
// reordering, the scaling of its result and the split or merge around it.
#include "signalprocessing/fft/ComplexFft.h"
#include "signalprocessing/fft/RealFftDriver.h"
#include "signalprocessing/fft/RealFftLevels.h"

namespace Corvane::SignalPrimitives
{
namespace
{

using Driver =
    RealFftDriver<ReorderEngine<Baseline::ComplexFftReorderForward, Baseline::ComplexFftReorderInverse>>;

} // namespace

Status Baseline::RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord,
                                std::uint8_t* workBuffer)
{
    return Driver::Forward(src, dst, fftRecord, workBuffer, false);
}

Status Baseline::RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return Driver::Forward(srcDst, srcDst, fftRecord, workBuffer, false);
}

Status Baseline::RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord,
                                std::uint8_t* workBuffer)
{
    return Driver::Inverse(src, dst, fftRecord, workBuffer, false);
}

Status Baseline::RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer)
{
    return Driver::Inverse(srcDst, srcDst, fftRecord, workBuffer, false);
}

Status Baseline::RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                                      std::uint8_t* workBuffer)
{
    return Driver::Forward(src, dst, fftRecord, workBuffer, true);
}

Status Baseline::RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                                      std::uint8_t* workBuffer)
{
    return Driver::Inverse(src, dst, fftRecord, workBuffer, true);
}

} // namespace Corvane::SignalPrimitives
