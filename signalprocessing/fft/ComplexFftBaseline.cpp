// The complex FFT at level 0 (SSE2): four points of the blocked split layout per vector.
#include "signalprocessing/fft/ComplexFft.h"

#include "signalprocessing/fft/ComplexFftPasses.h"

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

template <bool Inverse> using Engine = ComplexFftPasses<Inverse, Sse2Lanes, Sse2Lanes>;

} // namespace

void ComplexFftReorderForward(const float* src, float* dst, std::int64_t n, const float* twiddles,
                              const std::int32_t* bitReverseTable, float* work)
{
    Engine<false>::Run(src, dst, n, twiddles, bitReverseTable, work);
}

void ComplexFftReorderInverse(const float* src, float* dst, std::int64_t n, const float* twiddles,
                              const std::int32_t* bitReverseTable, float* work)
{
    Engine<true>::Run(src, dst, n, twiddles, bitReverseTable, work);
}

const float* FftPassesForward(float* work, float* dst, std::int64_t n, const float* twiddles)
{
    return Engine<false>::Passes(work, dst, n, twiddles);
}

const float* FftPassesInverse(float* work, float* dst, std::int64_t n, const float* twiddles)
{
    return Engine<true>::Passes(work, dst, n, twiddles);
}

} // namespace Corvane::SignalPrimitives::Baseline
