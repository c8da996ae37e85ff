#pragma once

// Four bins and their four mirrors of a spectrum of interleaved pairs as vectors, and the factors of
// four bins from a table stored in the order 2, 1, 4, 3, …: the loads and stores of the split and the
// merge at level 0. Included only by files built for level 0; internal linkage throughout.

#include "signalprocessing/fft/Sse2Complex.h"

#include <cstdint>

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

inline Bins LoadBins(const float* data, std::int64_t m, std::int64_t k)
{
    const __m128 lo = _mm_loadu_ps(data + 2 * (m - k - 3)); // m − k − 3, m − k − 2
    const __m128 hi = _mm_loadu_ps(data + 2 * (m - k - 1)); // m − k − 1, m − k
    return {
        LoadPairs(data + 2 * k),
        {_mm_shuffle_ps(hi, lo, _MM_SHUFFLE(0, 2, 0, 2)), _mm_shuffle_ps(hi, lo, _MM_SHUFFLE(1, 3, 1, 3))}};
}

inline void StoreBins(float* data, std::int64_t m, std::int64_t k, Cx4 bins, Cx4 mirrors)
{
    StorePairs(data + 2 * k, bins);
    const __m128 lo = _mm_unpacklo_ps(mirrors.re, mirrors.im); // m − k, m − k − 1
    const __m128 hi = _mm_unpackhi_ps(mirrors.re, mirrors.im); // m − k − 2, m − k − 3
    _mm_storeu_ps(data + 2 * (m - k - 1), _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
    _mm_storeu_ps(data + 2 * (m - k - 3), _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 3, 2)));
}

// The factors of bins k … k + 3 (k = 4j + 1), stored as the pairs of k + 1, k, k + 3, k + 2: the first
// members and the second members, each as a vector in bin order.
inline Cx4 LoadFactors(const float* table, std::int64_t k)
{
    const float* p = table + 2 * (k - 1);
    const __m128 a = _mm_load_ps(p);
    const __m128 b = _mm_load_ps(p + 4);
    return {_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 2, 0, 2)), _mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 3, 1, 3))};
}

} // namespace

} // namespace Corvane::SignalPrimitives::Baseline
