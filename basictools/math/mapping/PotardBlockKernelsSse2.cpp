// The SSE2 forms of the block kernels. This file alone is compiled for that level and is reached only
// through PotardBlockKernels::Sse2(), after the processor has been asked.
#include "basictools/math/mapping/PotardBlockKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "basictools/math/mapping/PotardBlockConstants.h"

#include <emmintrin.h>

namespace Corvane::MappingTools
{

namespace
{
using namespace PotardBlockConstants;

inline __m128 Select(__m128 mask, __m128 whenSet, __m128 whenClear)
{
    return _mm_or_ps(_mm_and_ps(mask, whenSet), _mm_andnot_ps(mask, whenClear));
}

inline __m128 Reciprocal(__m128 d)
{
    const __m128 r = _mm_rcp_ps(d);
    return _mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(d, r)));
}

inline __m128 Log(__m128 v)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 invalid = _mm_cmpngt_ps(v, _mm_setzero_ps());
    __m128 x = _mm_max_ps(v, _mm_set1_ps(kMinNormal));
    __m128i exponent = _mm_srli_epi32(_mm_castps_si128(x), 23);
    x = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(~0x7f800000)));
    x = _mm_or_ps(x, _mm_set1_ps(0.5f));
    exponent = _mm_sub_epi32(exponent, _mm_set1_epi32(0x7f));
    __m128 e = _mm_add_ps(_mm_cvtepi32_ps(exponent), one);
    const __m128 small = _mm_cmplt_ps(x, _mm_set1_ps(kSqrtHalf));
    const __m128 extra = _mm_and_ps(x, small);
    x = _mm_sub_ps(x, one);
    e = _mm_sub_ps(e, _mm_and_ps(one, small));
    x = _mm_add_ps(x, extra);
    const __m128 z = _mm_mul_ps(x, x);
    __m128 y = _mm_set1_ps(kLogP0);
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP1));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP2));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP3));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP4));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP5));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP6));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP7));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kLogP8));
    y = _mm_mul_ps(y, x);
    y = _mm_mul_ps(y, z);
    y = _mm_sub_ps(y, _mm_mul_ps(z, _mm_set1_ps(0.5f)));
    x = _mm_add_ps(x, y);
    x = _mm_add_ps(x, _mm_mul_ps(e, _mm_set1_ps(kLn2)));
    return _mm_or_ps(x, invalid);
}

inline __m128 Exp(__m128 v)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 notANumber = _mm_cmpunord_ps(v, v);
    __m128 x = _mm_min_ps(v, _mm_set1_ps(kExpLimit));
    x = _mm_max_ps(x, _mm_set1_ps(-kExpLimit));
    __m128 fx = _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(kLog2e)), _mm_set1_ps(0.5f));
    const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(fx));
    fx = _mm_sub_ps(truncated, _mm_and_ps(_mm_cmpgt_ps(truncated, fx), one));
    x = _mm_sub_ps(x, _mm_mul_ps(fx, _mm_set1_ps(kLn2)));
    const __m128 z = _mm_mul_ps(x, x);
    __m128 y = _mm_set1_ps(kExpP0);
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kExpP1));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kExpP2));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kExpP3));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kExpP4));
    y = _mm_add_ps(_mm_mul_ps(y, x), _mm_set1_ps(kExpP5));
    y = _mm_mul_ps(y, z);
    y = _mm_add_ps(y, x);
    y = _mm_add_ps(y, one);
    __m128i n = _mm_add_epi32(_mm_cvttps_epi32(fx), _mm_set1_epi32(0x7f));
    n = _mm_slli_epi32(n, 23);
    return _mm_or_ps(_mm_mul_ps(y, _mm_castsi128_ps(n)), notANumber);
}

// ln for the power curves, as the scalar model computes it.
inline __m128 LogForPower(__m128 v)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 invalid = _mm_cmpngt_ps(v, _mm_setzero_ps());
    __m128 x = _mm_max_ps(v, _mm_set1_ps(kMinNormal));
    __m128i exponent = _mm_srli_epi32(_mm_castps_si128(x), 23);
    x = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(~0x7f800000)));
    x = _mm_or_ps(x, _mm_set1_ps(0.5f));
    exponent = _mm_sub_epi32(exponent, _mm_set1_epi32(0x7f));
    __m128 e = _mm_add_ps(_mm_cvtepi32_ps(exponent), one);
    const __m128 small = _mm_cmplt_ps(x, _mm_set1_ps(kSqrtHalf));
    x = _mm_add_ps(x, _mm_and_ps(x, small));
    e = _mm_sub_ps(e, _mm_and_ps(one, small));
    const __m128 s = _mm_div_ps(_mm_sub_ps(x, one), _mm_add_ps(x, one));
    const __m128 z = _mm_mul_ps(s, s);
    __m128 y = _mm_set1_ps(kAtanhP0);
    y = _mm_add_ps(_mm_mul_ps(y, z), _mm_set1_ps(kAtanhP1));
    y = _mm_add_ps(_mm_mul_ps(y, z), _mm_set1_ps(kAtanhP2));
    y = _mm_add_ps(_mm_mul_ps(y, z), _mm_set1_ps(2.0f));
    y = _mm_mul_ps(y, s);
    y = _mm_add_ps(y, _mm_mul_ps(e, _mm_set1_ps(kLn2)));
    return _mm_or_ps(y, invalid);
}

inline __m128 Power(__m128 v, __m128 p)
{
    return Exp(_mm_mul_ps(p, LogForPower(v)));
}

// Two groups a step, so that the long dependency chains of the polynomials overlap.
template <class Lanes> void ForEachGroup(float* values, std::size_t groups, Lanes lanes)
{
    for (; groups >= 2; groups -= 2, values += 8)
    {
        const __m128 a = lanes(_mm_loadu_ps(values));
        const __m128 b = lanes(_mm_loadu_ps(values + 4));
        _mm_storeu_ps(values, a);
        _mm_storeu_ps(values + 4, b);
    }
    if (groups == 1)
        _mm_storeu_ps(values, lanes(_mm_loadu_ps(values)));
}

void Reverse(float* values, std::size_t groups)
{
    const __m128 one = _mm_set1_ps(1.0f);
    ForEachGroup(values, groups, [&](__m128 v) { return _mm_sub_ps(one, v); });
}

void Polynomial(float* values, std::size_t groups, float power)
{
    const __m128 p = _mm_set1_ps(power);
    ForEachGroup(values, groups,
                 [&](__m128 v) { return _mm_andnot_ps(_mm_cmpeq_ps(v, _mm_setzero_ps()), Power(v, p)); });
}

void InvPolynomial(float* values, std::size_t groups, float power)
{
    const __m128 p = _mm_set1_ps(power);
    const __m128 one = _mm_set1_ps(1.0f);
    ForEachGroup(values, groups,
                 [&](__m128 v)
                 {
                     const __m128 base = _mm_sub_ps(one, v);
                     const __m128 r = _mm_sub_ps(one, Power(base, p));
                     return Select(_mm_cmpeq_ps(base, _mm_setzero_ps()), one, r);
                 });
}

void Exponential(float* values, std::size_t groups, float steepness, float scale)
{
    const __m128 k = _mm_set1_ps(steepness);
    const __m128 s = _mm_set1_ps(scale);
    const __m128 one = _mm_set1_ps(1.0f);
    ForEachGroup(values, groups,
                 [&](__m128 v) { return _mm_mul_ps(_mm_sub_ps(Exp(_mm_mul_ps(k, v)), one), s); });
}

void BipolarExp(float* values, std::size_t groups, float steepness, float scale)
{
    const __m128 k = _mm_set1_ps(steepness);
    const __m128 halfScale = _mm_set1_ps(0.5f * scale);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 two = _mm_set1_ps(2.0f);
    ForEachGroup(values, groups,
                 [&](__m128 v)
                 {
                     const __m128 upper = _mm_cmpgt_ps(v, half);
                     const __m128 twice = _mm_mul_ps(two, v);
                     const __m128 a = Select(upper, _mm_sub_ps(twice, one), _mm_sub_ps(one, twice));
                     const __m128 e = Exp(_mm_mul_ps(k, a));
                     const __m128 d = Select(upper, _mm_sub_ps(e, one), _mm_sub_ps(one, e));
                     return _mm_add_ps(half, _mm_mul_ps(halfScale, d));
                 });
}

void BipolarVariableRizoviInvPow(float* values, std::size_t groups, float power, float center)
{
    const __m128 p = _mm_set1_ps(power);
    const __m128 c = _mm_set1_ps(center);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 upperWidth = _mm_sub_ps(one, c);
    const __m128 inverseUpper = Reciprocal(upperWidth);
    ForEachGroup(values, groups,
                 [&](__m128 v)
                 {
                     const __m128 lowerBase = _mm_div_ps(v, c);
                     const __m128 lower =
                         Select(_mm_cmpeq_ps(lowerBase, zero), zero, _mm_mul_ps(c, Power(lowerBase, p)));
                     const __m128 upperBase = _mm_sub_ps(one, _mm_mul_ps(_mm_sub_ps(v, c), inverseUpper));
                     const __m128 upperValue =
                         _mm_add_ps(c, _mm_mul_ps(upperWidth, _mm_sub_ps(one, Power(upperBase, p))));
                     const __m128 upper = Select(_mm_cmpeq_ps(upperBase, zero), one, upperValue);
                     return Select(_mm_cmple_ps(v, c), lower, upper);
                 });
}

void Harmonic(float* values, std::size_t groups, float harmonics)
{
    const __m128 n = _mm_set1_ps(harmonics);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 oneMinusN = _mm_sub_ps(one, n);
    const __m128 nMinusOne = _mm_sub_ps(n, one);
    ForEachGroup(values, groups,
                 [&](__m128 v)
                 {
                     const __m128 twice = _mm_mul_ps(two, v);
                     const __m128 below = Reciprocal(_mm_add_ps(n, _mm_mul_ps(twice, oneMinusN)));
                     const __m128 above = _mm_add_ps(_mm_mul_ps(nMinusOne, _mm_sub_ps(twice, one)), one);
                     return Select(_mm_cmplt_ps(v, half), below, Select(_mm_cmpgt_ps(v, half), above, one));
                 });
}

const PotardBlockKernels kSse2 = {
    Reverse, Polynomial, InvPolynomial, Exponential, BipolarExp, BipolarVariableRizoviInvPow, Harmonic};

} // namespace

const PotardBlockKernels& PotardBlockKernelsSse2Table()
{
    return kSse2;
}

} // namespace Corvane::MappingTools

#endif
