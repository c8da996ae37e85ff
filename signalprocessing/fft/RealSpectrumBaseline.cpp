// Split and merge at level 0 (SSE2): four bins and their four mirrors per step.
#include "signalprocessing/fft/RealSpectrum.h"

#include "signalprocessing/fft/Sse2Complex.h"

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

// Bins k … k + 3 and their mirrors m − k … m − k − 3 (in that lane order).
struct Bins
{
    Cx4 bins;
    Cx4 mirrors;
};

Bins LoadBins(const float* data, std::int64_t m, std::int64_t k)
{
    const __m128 lo = _mm_loadu_ps(data + 2 * (m - k - 3)); // m − k − 3, m − k − 2
    const __m128 hi = _mm_loadu_ps(data + 2 * (m - k - 1)); // m − k − 1, m − k
    return {
        LoadPairs(data + 2 * k),
        {_mm_shuffle_ps(hi, lo, _MM_SHUFFLE(0, 2, 0, 2)), _mm_shuffle_ps(hi, lo, _MM_SHUFFLE(1, 3, 1, 3))}};
}

void StoreBins(float* data, std::int64_t m, std::int64_t k, Cx4 bins, Cx4 mirrors)
{
    StorePairs(data + 2 * k, bins);
    const __m128 lo = _mm_unpacklo_ps(mirrors.re, mirrors.im); // m − k, m − k − 1
    const __m128 hi = _mm_unpackhi_ps(mirrors.re, mirrors.im); // m − k − 2, m − k − 3
    _mm_storeu_ps(data + 2 * (m - k - 1), _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
    _mm_storeu_ps(data + 2 * (m - k - 3), _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 3, 2)));
}

// The factors of bins k … k + 3 (k = 4j + 1), stored as the pairs of k + 1, k, k + 3, k + 2: the first
// members and the second members, each as a vector in bin order.
Cx4 LoadFactors(const float* table, std::int64_t k)
{
    const float* p = table + 2 * (k - 1);
    const __m128 a = _mm_load_ps(p);
    const __m128 b = _mm_load_ps(p + 4);
    return {_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 2, 0, 2)), _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 3, 1, 3))};
}

} // namespace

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
