#pragma once

// Eight complex values as a vector of real parts and a vector of imaginary parts, for the wide passes
// of the complex FFT at levels 3 and 4: a product's two terms are summed in one rounding.
// The blocked split layout holds four points a block, so eight points are two neighbouring blocks.
// Included only by files built for levels 3 and 4; internal linkage throughout.

#include <immintrin.h>

#include <cstdint>

namespace Corvane::SignalPrimitives
{
namespace
{

struct Cx8
{
    __m256 re;
    __m256 im;
};

inline Cx8 operator+(Cx8 a, Cx8 b)
{
    return {_mm256_add_ps(a.re, b.re), _mm256_add_ps(a.im, b.im)};
}

inline Cx8 operator-(Cx8 a, Cx8 b)
{
    return {_mm256_sub_ps(a.re, b.re), _mm256_sub_ps(a.im, b.im)};
}

// a·b + c and a·b − c in one rounding. Level 4's selection does not check the FMA feature: there
// the EVEX forms of AVX-512 F and VL serve.
inline __m256 FusedMulAdd(__m256 a, __m256 b, __m256 c)
{
#if defined(__FMA__)
    return _mm256_fmadd_ps(a, b, c);
#else
    return _mm256_mask_fmadd_ps(a, 0xFF, b, c);
#endif
}

inline __m256 FusedMulSub(__m256 a, __m256 b, __m256 c)
{
#if defined(__FMA__)
    return _mm256_fmsub_ps(a, b, c);
#else
    return _mm256_mask_fmsub_ps(a, 0xFF, b, c);
#endif
}

inline __m256 LoadHalves(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(low)), _mm_load_ps(high), 1);
}

template <bool Inverse> struct AvxFmaLanes
{
    using C = Cx8;
    static constexpr std::int64_t kWidth = 8;

    static C Load(const float* p) { return {LoadHalves(p, p + 8), LoadHalves(p + 4, p + 12)}; }
    static void Store(float* p, C v)
    {
        _mm_store_ps(p, _mm256_castps256_ps128(v.re));
        _mm_store_ps(p + 4, _mm256_castps256_ps128(v.im));
        _mm_store_ps(p + 8, _mm256_extractf128_ps(v.re, 1));
        _mm_store_ps(p + 12, _mm256_extractf128_ps(v.im, 1));
    }
    static C Twiddles(const float* record, std::int64_t recordFloats)
    {
        return {LoadHalves(record, record + recordFloats), LoadHalves(record + 4, record + recordFloats + 4)};
    }
    // Interleaved pairs need no more than 16-byte alignment: unaligned stores serve both cases.
    template <bool> static void StoreInterleaved(float* p, C v)
    {
        const __m256 lo = _mm256_unpacklo_ps(v.re, v.im); // points 0, 1 | 4, 5
        const __m256 hi = _mm256_unpackhi_ps(v.re, v.im); // points 2, 3 | 6, 7
        _mm256_storeu_ps(p, _mm256_permute2f128_ps(lo, hi, 0x20));
        _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
    }
    // x·w forward, x·conj(w) inverse.
    static C Mul(C x, C w)
    {
        if (Inverse)
            return {FusedMulAdd(x.re, w.re, _mm256_mul_ps(x.im, w.im)),
                    FusedMulSub(x.im, w.re, _mm256_mul_ps(x.re, w.im))};
        return {FusedMulSub(x.re, w.re, _mm256_mul_ps(x.im, w.im)),
                FusedMulAdd(x.im, w.re, _mm256_mul_ps(x.re, w.im))};
    }
    // x − i·y forward, x + i·y inverse.
    static C RotMinusI(C x, C y)
    {
        if (Inverse)
            return {_mm256_sub_ps(x.re, y.im), _mm256_add_ps(x.im, y.re)};
        return {_mm256_add_ps(x.re, y.im), _mm256_sub_ps(x.im, y.re)};
    }
    static C RotPlusI(C x, C y)
    {
        if (Inverse)
            return {_mm256_add_ps(x.re, y.im), _mm256_sub_ps(x.im, y.re)};
        return {_mm256_sub_ps(x.re, y.im), _mm256_add_ps(x.im, y.re)};
    }
    static C Scale(C x, float s)
    {
        const __m256 f = _mm256_set1_ps(s);
        return {_mm256_mul_ps(x.re, f), _mm256_mul_ps(x.im, f)};
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
