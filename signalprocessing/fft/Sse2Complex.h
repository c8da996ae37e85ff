#pragma once

// Four complex values as a vector of real parts and a vector of imaginary parts, with the operations
// of the FFT kernels at level 0, each component rounded on its own. Included only by files built for
// level 0; internal linkage throughout.

#include <emmintrin.h>

namespace Corvane::SignalPrimitives
{
namespace
{

struct Cx4
{
    __m128 re;
    __m128 im;
};

inline Cx4 operator+(Cx4 a, Cx4 b)
{
    return {_mm_add_ps(a.re, b.re), _mm_add_ps(a.im, b.im)};
}

inline Cx4 operator-(Cx4 a, Cx4 b)
{
    return {_mm_sub_ps(a.re, b.re), _mm_sub_ps(a.im, b.im)};
}

// x − i·y and x + i·y.
inline Cx4 MinusI(Cx4 x, Cx4 y)
{
    return {_mm_add_ps(x.re, y.im), _mm_sub_ps(x.im, y.re)};
}

inline Cx4 PlusI(Cx4 x, Cx4 y)
{
    return {_mm_sub_ps(x.re, y.im), _mm_add_ps(x.im, y.re)};
}

// x − i·y for the forward direction, x + i·y for the inverse.
template <bool Inverse> Cx4 RotateMinusI(Cx4 x, Cx4 y)
{
    return Inverse ? PlusI(x, y) : MinusI(x, y);
}

template <bool Inverse> Cx4 RotatePlusI(Cx4 x, Cx4 y)
{
    return Inverse ? MinusI(x, y) : PlusI(x, y);
}

// x·w forward, x·conj(w) inverse.
template <bool Inverse> Cx4 Mul(Cx4 x, Cx4 w)
{
    if (Inverse)
        return {_mm_add_ps(_mm_mul_ps(x.re, w.re), _mm_mul_ps(x.im, w.im)),
                _mm_sub_ps(_mm_mul_ps(x.im, w.re), _mm_mul_ps(x.re, w.im))};
    return {_mm_sub_ps(_mm_mul_ps(x.re, w.re), _mm_mul_ps(x.im, w.im)),
            _mm_add_ps(_mm_mul_ps(x.im, w.re), _mm_mul_ps(x.re, w.im))};
}

inline Cx4 Scaled(Cx4 x, __m128 s)
{
    return {_mm_mul_ps(x.re, s), _mm_mul_ps(x.im, s)};
}

inline Cx4 Conjugated(Cx4 x)
{
    return {x.re, _mm_xor_ps(x.im, _mm_set1_ps(-0.0f))};
}

// Four interleaved pairs from any 4-byte aligned address, and back.
inline Cx4 LoadPairs(const float* p)
{
    const __m128 lo = _mm_loadu_ps(p);
    const __m128 hi = _mm_loadu_ps(p + 4);
    return {_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)), _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1))};
}

inline void StorePairs(float* p, Cx4 v)
{
    _mm_storeu_ps(p, _mm_unpacklo_ps(v.re, v.im));
    _mm_storeu_ps(p + 4, _mm_unpackhi_ps(v.re, v.im));
}

// A block of the blocked split layout: four real parts, then four imaginary parts (16-byte aligned).
inline Cx4 LoadBlock(const float* p)
{
    return {_mm_load_ps(p), _mm_load_ps(p + 4)};
}

inline void StoreBlock(float* p, Cx4 v)
{
    _mm_store_ps(p, v.re);
    _mm_store_ps(p + 4, v.im);
}

inline void Transpose(Cx4& a, Cx4& b, Cx4& c, Cx4& d)
{
    _MM_TRANSPOSE4_PS(a.re, b.re, c.re, d.re);
    _MM_TRANSPOSE4_PS(a.im, b.im, c.im, d.im);
}

} // namespace
} // namespace Corvane::SignalPrimitives
