#pragma once

// Eight floats a vector with fused multiply-adds: the vector operations of level 3's FFT engine.
// Included only by files built for level 3; internal linkage throughout.

#include <immintrin.h>

namespace Corvane::SignalPrimitives
{
namespace
{

struct Avx2Floats
{
    using R = __m256;
    static constexpr int kWidth = 8;

    static R Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, R v) { _mm256_storeu_ps(p, v); }
    static R Add(R a, R b) { return _mm256_add_ps(a, b); }
    static R Sub(R a, R b) { return _mm256_sub_ps(a, b); }
    static R Mul(R a, R b) { return _mm256_mul_ps(a, b); }
    // a·b + c and a·b − c in one rounding.
    static R MulAdd(R a, R b, R c) { return _mm256_fmadd_ps(a, b, c); }
    static R MulSub(R a, R b, R c) { return _mm256_fmsub_ps(a, b, c); }
    static R Set1(float x) { return _mm256_set1_ps(x); }
    // Four floats repeated in every 128-bit lane.
    static R Broadcast4(const float* p) { return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(p)); }
    // Lane j from the four floats at at(j), and back.
    template <typename At> static R LoadRuns(At at)
    {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(at(0))), _mm_loadu_ps(at(1)), 1);
    }
    template <typename At> static void StoreRuns(At at, R v)
    {
        _mm_storeu_ps(at(0), _mm256_castps256_ps128(v));
        _mm_storeu_ps(at(1), _mm256_extractf128_ps(v, 1));
    }
    // Interleaved pairs (16 floats) apart into real and imaginary parts.
    static void LoadPairs(const float* p, R& re, R& im)
    {
        const __m256 lo = _mm256_loadu_ps(p), hi = _mm256_loadu_ps(p + 8);
        // Points 0, 1, 4, 5 | 2, 3, 6, 7, then the 64-bit quarters put in order.
        const __m256 r = _mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
        const __m256 i = _mm256_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
        re = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(r), _MM_SHUFFLE(3, 1, 2, 0)));
        im = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(i), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // The lanes in reverse order, and each even lane swapped with the odd one after it.
    static R Reverse(R v) { return _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0)); }
    static R SwapNeighbours(R v) { return _mm256_permute_ps(v, _MM_SHUFFLE(2, 3, 0, 1)); }
    // Real and imaginary parts as interleaved pairs: 16 floats.
    static void StorePairs(float* p, R re, R im)
    {
        const __m256 lo = _mm256_unpacklo_ps(re, im); // points 0, 1 | 4, 5
        const __m256 hi = _mm256_unpackhi_ps(re, im); // points 2, 3 | 6, 7
        _mm256_storeu_ps(p, _mm256_permute2f128_ps(lo, hi, 0x20));
        _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
