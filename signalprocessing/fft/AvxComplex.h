#pragma once

// Eight complex values as a vector of real parts and a vector of imaginary parts, for the wide passes
// of the complex FFT at levels 3 and 4: a product's two terms are summed in one rounding.
// The blocked split layout holds four points a block, so a vector spans two blocks.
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

// A vector holds two runs of four points: neighbouring blocks (k … k + 7) where a pass's span is 8 or
// more, else the same four k of two neighbouring groups, which share their twiddles.
template <bool Inverse> struct AvxFmaLanes
{
    using C = Cx8;

    static bool Fits(int radix, std::int64_t span, std::int64_t n)
    {
        return span >= 8 || n >= 2 * radix * span;
    }
    AvxFmaLanes(int radix, std::int64_t span)
        : groupStep(span >= 8 ? radix * span : 2 * radix * span), kStep(span >= 8 ? 8 : 4),
          half(span >= 8 ? 8 : 2 * radix * span), sharedTwiddles(span < 8)
    {
    }

    std::int64_t groupStep;
    std::int64_t kStep;
    // Floats from the first run of four points to the second, in either layout.
    std::int64_t half;
    bool sharedTwiddles;

    C Load(const float* p) const { return {LoadHalves(p, p + half), LoadHalves(p + 4, p + half + 4)}; }
    void Store(float* p, C v) const
    {
        _mm_store_ps(p, _mm256_castps256_ps128(v.re));
        _mm_store_ps(p + 4, _mm256_castps256_ps128(v.im));
        _mm_store_ps(p + half, _mm256_extractf128_ps(v.re, 1));
        _mm_store_ps(p + half + 4, _mm256_extractf128_ps(v.im, 1));
    }
    // The twiddles of the vector's k from one record, and the next record recordFloats further.
    C Twiddles(const float* record, std::int64_t recordFloats) const
    {
        const float* second = sharedTwiddles ? record : record + recordFloats;
        return {LoadHalves(record, second), LoadHalves(record + 4, second + 4)};
    }
    // The first pass of the complex FFT two table steps at a time (see ComplexFftPasses::FirstPass):
    // columns j … j + 3 and their partners n/8 further, the 128-bit halves serving the steps of j and
    // j + 2. Only sums and differences: the bits of the four-point form.
    static constexpr bool kWideFirstPass = true;
    static void FirstPass(const float* src, float* work, std::int64_t n, const std::int32_t* table)
    {
        const std::int64_t quarter = n / 4;
        const std::int64_t eighth = n / 8;
        for (std::int64_t column = 0; column < n / 16; column += 2)
        {
            const std::int64_t j = 2 * column;
            Cx8 in[4];
            for (int t = 0; t < 4; ++t)
            {
                const float* p = src + 2 * (j + t * quarter);
                const __m256 near = _mm256_loadu_ps(p);
                const __m256 far = _mm256_loadu_ps(p + 2 * eighth);
                in[t] = {_mm256_shuffle_ps(near, far, _MM_SHUFFLE(2, 0, 2, 0)),
                         _mm256_shuffle_ps(near, far, _MM_SHUFFLE(3, 1, 3, 1))};
            }
            const Cx8 s1 = in[0] + in[2], d1 = in[0] - in[2], s2 = in[1] + in[3], d2 = in[1] - in[3];
            Cx8 y[4] = {s1 + s2, RotMinusI(d1, d2), s1 - s2, RotPlusI(d1, d2)};
            TransposeLanes(y[0].re, y[1].re, y[2].re, y[3].re);
            TransposeLanes(y[0].im, y[1].im, y[2].im, y[3].im);
            for (int lane = 0; lane < 2; ++lane)
            {
                const std::int64_t s = table[4 * (column + lane)] / 2;
                StoreLane(work + 16 * s, y[0], lane);
                StoreLane(work + 16 * s + 8, y[2], lane);
                StoreLane(work + 8 * (2 * s + eighth), y[1], lane);
                StoreLane(work + 8 * (2 * s + 1 + eighth), y[3], lane);
            }
        }
    }

    static void TransposeLanes(__m256& a, __m256& b, __m256& c, __m256& d)
    {
        const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpackhi_ps(a, b);
        const __m256 t2 = _mm256_unpacklo_ps(c, d), t3 = _mm256_unpackhi_ps(c, d);
        a = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        b = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        c = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        d = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    }

    // One 128-bit half of a vector as a block of the blocked split layout.
    static void StoreLane(float* p, C v, int lane)
    {
        _mm_store_ps(p, lane == 0 ? _mm256_castps256_ps128(v.re) : _mm256_extractf128_ps(v.re, 1));
        _mm_store_ps(p + 4, lane == 0 ? _mm256_castps256_ps128(v.im) : _mm256_extractf128_ps(v.im, 1));
    }

    // Interleaved pairs need no more than 16-byte alignment: unaligned stores serve both cases.
    template <bool> void StoreInterleaved(float* p, C v) const
    {
        const __m256 lo = _mm256_unpacklo_ps(v.re, v.im); // points 0, 1 | 4, 5
        const __m256 hi = _mm256_unpackhi_ps(v.re, v.im); // points 2, 3 | 6, 7
        _mm256_storeu_ps(p, _mm256_permute2f128_ps(lo, hi, 0x20));
        _mm256_storeu_ps(p + half, _mm256_permute2f128_ps(lo, hi, 0x31));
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
