#pragma once

// Sixteen floats a vector with fused multiply-adds: the vector operations of level 4's FFT engine.
// Included only by files built for level 4; internal linkage throughout.

#include <immintrin.h>

namespace Corvane::SignalPrimitives
{
namespace
{

struct Avx512Floats
{
    using R = __m512;
    static constexpr int kWidth = 16;

    static R Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, R v) { _mm512_storeu_ps(p, v); }
    static R Add(R a, R b) { return _mm512_add_ps(a, b); }
    static R Sub(R a, R b) { return _mm512_sub_ps(a, b); }
    static R Mul(R a, R b) { return _mm512_mul_ps(a, b); }
    // a·b + c and a·b − c in one rounding.
    static R MulAdd(R a, R b, R c) { return _mm512_fmadd_ps(a, b, c); }
    static R MulSub(R a, R b, R c) { return _mm512_fmsub_ps(a, b, c); }
    static R Set1(float x) { return _mm512_set1_ps(x); }
    // Four floats repeated in every 128-bit lane. (GCC 12 warns about the undefined placeholders of
    // its 128-bit broadcasts and extracts: the 256-bit halves serve instead.)
    static R Broadcast4(const float* p)
    {
        const __m256 half = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(p));
        return _mm512_insertf32x8(_mm512_castps256_ps512(half), half, 1);
    }
    // Lane j from the four floats at at(j), and back.
    template <typename At> static R LoadRuns(At at)
    {
        const __m256 low =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(at(0))), _mm_loadu_ps(at(1)), 1);
        const __m256 high =
            _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(at(2))), _mm_loadu_ps(at(3)), 1);
        return _mm512_insertf32x8(_mm512_castps256_ps512(low), high, 1);
    }
    template <typename At> static void StoreRuns(At at, R v)
    {
        const __m256 low = _mm512_extractf32x8_ps(v, 0);
        const __m256 high = _mm512_extractf32x8_ps(v, 1);
        _mm_storeu_ps(at(0), _mm256_castps256_ps128(low));
        _mm_storeu_ps(at(1), _mm256_extractf128_ps(low, 1));
        _mm_storeu_ps(at(2), _mm256_castps256_ps128(high));
        _mm_storeu_ps(at(3), _mm256_extractf128_ps(high, 1));
    }
    // Interleaved pairs (32 floats) apart into real and imaginary parts.
    static void LoadPairs(const float* p, R& re, R& im)
    {
        const __m512 lo = _mm512_loadu_ps(p), hi = _mm512_loadu_ps(p + 16);
        const __m512i even = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
        const __m512i odd = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
        re = _mm512_permutex2var_ps(lo, even, hi);
        im = _mm512_permutex2var_ps(lo, odd, hi);
    }
    // The lanes in reverse order, and each even lane swapped with the odd one after it (two-source
    // permutes: GCC 12 warns about the placeholders of the one-source forms).
    static R Reverse(R v)
    {
        return _mm512_permutex2var_ps(
            v, _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0), v);
    }
    static R SwapNeighbours(R v)
    {
        return _mm512_permutex2var_ps(
            v, _mm512_setr_epi32(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14), v);
    }
    // Real and imaginary parts as interleaved pairs: 32 floats.
    static void StorePairs(float* p, R re, R im)
    {
        const __m512i low = _mm512_setr_epi32(0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        const __m512i high = _mm512_setr_epi32(8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        _mm512_storeu_ps(p, _mm512_permutex2var_ps(re, low, im));
        _mm512_storeu_ps(p + 16, _mm512_permutex2var_ps(re, high, im));
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
