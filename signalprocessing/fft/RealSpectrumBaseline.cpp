// Split and merge at level 0 (SSE2): four bins and their four mirrors per step.
#include "signalprocessing/fft/RealSpectrum.h"

#include "signalprocessing/fft/SpectrumBins.h"

namespace Corvane::SignalPrimitives::Baseline
{
void SplitRealSpectrum(float* data, std::int64_t m, const float* splitTwiddles)
{
    const float a = data[0], b = data[1];
    data[0] = a + b;
    data[1] = a - b;
    for (std::int64_t k = 1; k <= m / 2; k += 4)
    {
        const Bins z = LoadBins(data, m, k);
        // re: ½·cos θ, im: ½ − ½·sin θ; w = im − i·re.
        const Cx4 factor = LoadFactors(splitTwiddles, k);
        const Cx4 D = {_mm_sub_ps(z.bins.re, z.mirrors.re), _mm_add_ps(z.bins.im, z.mirrors.im)};
        const Cx4 E = {_mm_add_ps(_mm_mul_ps(D.re, factor.im), _mm_mul_ps(D.im, factor.re)),
                       _mm_sub_ps(_mm_mul_ps(D.im, factor.im), _mm_mul_ps(D.re, factor.re))};
        const Cx4 bins = {_mm_add_ps(z.mirrors.re, E.re), _mm_sub_ps(E.im, z.mirrors.im)};
        const Cx4 mirrors = {_mm_sub_ps(z.bins.re, E.re), _mm_sub_ps(E.im, z.bins.im)};
        StoreBins(data, m, k, bins, mirrors);
    }
}

void MergeRealSpectrum(const float* src, float* dst, std::int64_t m, const float* mergeTwiddles, bool packed)
{
    const float a = src[0], b = packed ? src[1] : src[2 * m];
    dst[0] = a + b;
    dst[1] = a - b;
    for (std::int64_t k = 1; k <= m / 2; k += 4)
    {
        const Bins x = LoadBins(src, m, k);
        // W = (cos θ, −sin θ); E = D·i·conj(W).
        const Cx4 w = LoadFactors(mergeTwiddles, k);
        const Cx4 S = {_mm_add_ps(x.bins.re, x.mirrors.re), _mm_sub_ps(x.bins.im, x.mirrors.im)};
        const Cx4 D = {_mm_sub_ps(x.bins.re, x.mirrors.re), _mm_add_ps(x.bins.im, x.mirrors.im)};
        const Cx4 E = {_mm_sub_ps(_mm_mul_ps(D.re, w.im), _mm_mul_ps(D.im, w.re)),
                       _mm_add_ps(_mm_mul_ps(D.im, w.im), _mm_mul_ps(D.re, w.re))};
        const Cx4 bins = S + E;
        const Cx4 mirrors = {_mm_sub_ps(S.re, E.re), _mm_sub_ps(E.im, S.im)};
        StoreBins(dst, m, k, bins, mirrors);
    }
}

} // namespace Corvane::SignalPrimitives::Baseline
