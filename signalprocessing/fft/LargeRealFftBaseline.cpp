// The real FFT of orders 18 to 29 at level 0: order 18 on the complex FFT for bit-reversed input, the
// orders above on the large-order complex FFT with the split and merge of coarse-and-fine factors, four
// bins and their mirrors a step.
#include "signalprocessing/Baseline.h"
#include "signalprocessing/fft/BitReverse.h"
#include "signalprocessing/fft/BitReversedFft.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/LargeFft.h"
#include "signalprocessing/fft/LargeFftTables.h"
#include "signalprocessing/fft/RealSpectrum.h"
#include "signalprocessing/fft/SpectrumBins.h"

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

// W_N^k for the bins k … k + 3 (k = 4i + 1, one coarse factor c for all four): coarse factor c times
// the fine factors of j … j + 3, k = 1024·c + j.
Cx4 CoarseFineFactors(const float* table, std::int64_t k)
{
    const std::int64_t c = (k - 1) / kFineFactors;
    const Cx4 fine = LoadFactors(table, k - kFineFactors * c);
    const float* coarse = table + 2 * kFineFactors + 2 * c;
    const __m128 re = _mm_set1_ps(coarse[0]), im = _mm_set1_ps(coarse[1]);
    return {_mm_sub_ps(_mm_mul_ps(re, fine.re), _mm_mul_ps(im, fine.im)),
            _mm_add_ps(_mm_mul_ps(re, fine.im), _mm_mul_ps(im, fine.re))};
}

} // namespace

void SplitRealSpectrumCoarseFine(float* data, std::int64_t m, const float* table)
{
    const float a = data[0], b = data[1];
    data[0] = a + b;
    data[1] = a - b;
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 negative = _mm_set1_ps(-0.0f);
    for (std::int64_t k = 1; k <= m / 2; k += 4)
    {
        const Bins z = LoadBins(data, m, k);
        const Cx4 w = CoarseFineFactors(table, k);
        // S = ½(Z_k + conj Z_(M−k)), E = −i·W·½(Z_k − conj Z_(M−k)).
        const Cx4 s = {_mm_mul_ps(half, _mm_add_ps(z.bins.re, z.mirrors.re)),
                       _mm_mul_ps(half, _mm_sub_ps(z.bins.im, z.mirrors.im))};
        const Cx4 h = {_mm_mul_ps(half, _mm_sub_ps(z.bins.re, z.mirrors.re)),
                       _mm_mul_ps(half, _mm_add_ps(z.bins.im, z.mirrors.im))};
        const Cx4 p = {_mm_sub_ps(_mm_mul_ps(w.re, h.re), _mm_mul_ps(w.im, h.im)),
                       _mm_add_ps(_mm_mul_ps(w.re, h.im), _mm_mul_ps(w.im, h.re))};
        const Cx4 e = {p.im, _mm_xor_ps(p.re, negative)};
        StoreBins(data, m, k, s + e, {_mm_sub_ps(s.re, e.re), _mm_sub_ps(e.im, s.im)});
    }
}

void MergeRealSpectrumCoarseFine(const float* src, float* dst, std::int64_t m, const float* table,
                                 bool packed)
{
    const float a = src[0], b = packed ? src[1] : src[2 * m];
    dst[0] = a + b;
    dst[1] = a - b;
    const __m128 negative = _mm_set1_ps(-0.0f);
    for (std::int64_t k = 1; k <= m / 2; k += 4)
    {
        const Bins x = LoadBins(src, m, k);
        const Cx4 w = CoarseFineFactors(table, k);
        // S = X_k + conj X_(M−k), E = i·conj(W)·(X_k − conj X_(M−k)).
        const Cx4 s = {_mm_add_ps(x.bins.re, x.mirrors.re), _mm_sub_ps(x.bins.im, x.mirrors.im)};
        const Cx4 d = {_mm_sub_ps(x.bins.re, x.mirrors.re), _mm_add_ps(x.bins.im, x.mirrors.im)};
        const Cx4 q = {_mm_add_ps(_mm_mul_ps(w.re, d.re), _mm_mul_ps(w.im, d.im)),
                       _mm_sub_ps(_mm_mul_ps(w.re, d.im), _mm_mul_ps(w.im, d.re))};
        const Cx4 e = {_mm_xor_ps(q.im, negative), q.re};
        StoreBins(dst, m, k, s + e, {_mm_sub_ps(s.re, e.re), _mm_sub_ps(e.im, s.im)});
    }
}

void LargeRealFftForward(const float* src, float* dst, const RealFftSpec& fftRecord, float* work)
{
    const std::int64_t n = std::int64_t{1} << fftRecord.order;
    if (fftRecord.order == 18)
    {
        if (src == dst)
            BitReverseBlocksInPlace(dst, n / 2, fftRecord.bitReverseTable);
        else
            BitReverseBlocks(src, dst, n / 2, fftRecord.bitReverseTable);
        ComplexFftBitReversedForward(dst, n / 2, fftRecord.complexTwiddles, work, 1);
        if (fftRecord.scaleForward)
            ScaleInPlace(dst, static_cast<std::int32_t>(n), fftRecord.scale);
        SplitRealSpectrum(dst, n / 2, fftRecord.splitTwiddles);
        return;
    }
    LargeComplexFftForward(fftRecord, src, dst, fftRecord.order - 1, work);
    SplitRealSpectrumCoarseFine(dst, n / 2, fftRecord.splitTwiddles);
}

void LargeRealFftInverse(const float* src, float* dst, const RealFftSpec& fftRecord, float* work, bool packed)
{
    const std::int64_t n = std::int64_t{1} << fftRecord.order;
    if (fftRecord.order == 18)
    {
        MergeRealSpectrum(src, dst, n / 2, fftRecord.mergeTwiddles, packed);
        BitReverseBlocksInPlace(dst, n / 2, fftRecord.bitReverseTable);
        ComplexFftBitReversedInverse(dst, n / 2, fftRecord.complexTwiddles, work, 1);
        if (fftRecord.scaleInverse)
            ScaleInPlace(dst, static_cast<std::int32_t>(n), fftRecord.scale);
        return;
    }
    MergeRealSpectrumCoarseFine(src, dst, n / 2, fftRecord.mergeTwiddles, packed);
    LargeComplexFftInverse(fftRecord, dst, dst, fftRecord.order - 1, work);
}

} // namespace Corvane::SignalPrimitives::Baseline
