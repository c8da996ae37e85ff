// The AVX2 forms of the block kernels: two groups of four in one register, lane for lane the
// operations of the SSE2 forms (no fused multiply-add), so that every lane gives the same bits. This
// file alone is compiled for that level and is reached only through PotardBlockKernels::Avx2().
#include "basictools/math/mapping/PotardBlockKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include "basictools/math/mapping/PotardBlockConstants.h"

#include <immintrin.h>

namespace Corvane::MappingTools
{

namespace
{
using namespace PotardBlockConstants;

inline __m256 Select(__m256 mask, __m256 whenSet, __m256 whenClear)
{
    return _mm256_or_ps(_mm256_and_ps(mask, whenSet), _mm256_andnot_ps(mask, whenClear));
}

inline __m256 Reciprocal(__m256 d)
{
    const __m256 r = _mm256_rcp_ps(d);
    return _mm256_mul_ps(r, _mm256_sub_ps(_mm256_set1_ps(2.0f), _mm256_mul_ps(d, r)));
}

inline __m256 Log(__m256 v)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 invalid = _mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_NGT_UQ);
    __m256 x = _mm256_max_ps(v, _mm256_set1_ps(kMinNormal));
    __m256i exponent = _mm256_srli_epi32(_mm256_castps_si256(x), 23);
    x = _mm256_and_ps(x, _mm256_castsi256_ps(_mm256_set1_epi32(~0x7f800000)));
    x = _mm256_or_ps(x, _mm256_set1_ps(0.5f));
    exponent = _mm256_sub_epi32(exponent, _mm256_set1_epi32(0x7f));
    __m256 e = _mm256_add_ps(_mm256_cvtepi32_ps(exponent), one);
    const __m256 small = _mm256_cmp_ps(x, _mm256_set1_ps(kSqrtHalf), _CMP_LT_OQ);
    const __m256 extra = _mm256_and_ps(x, small);
    x = _mm256_sub_ps(x, one);
    e = _mm256_sub_ps(e, _mm256_and_ps(one, small));
    x = _mm256_add_ps(x, extra);
    const __m256 z = _mm256_mul_ps(x, x);
    __m256 y = _mm256_set1_ps(kLogP0);
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP1));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP2));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP3));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP4));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP5));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP6));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP7));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kLogP8));
    y = _mm256_mul_ps(y, x);
    y = _mm256_mul_ps(y, z);
    y = _mm256_sub_ps(y, _mm256_mul_ps(z, _mm256_set1_ps(0.5f)));
    x = _mm256_add_ps(x, y);
    x = _mm256_add_ps(x, _mm256_mul_ps(e, _mm256_set1_ps(kLn2)));
    return _mm256_or_ps(x, invalid);
}

inline __m256 Exp(__m256 v)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 notANumber = _mm256_cmp_ps(v, v, _CMP_UNORD_Q);
    __m256 x = _mm256_min_ps(v, _mm256_set1_ps(kExpLimit));
    x = _mm256_max_ps(x, _mm256_set1_ps(-kExpLimit));
    // The clamp keeps fx far inside the integers, where one rounding down gives the bits that the
    // scalar model's truncate-and-correct gives.
    const __m256 fx =
        _mm256_round_ps(_mm256_add_ps(_mm256_mul_ps(x, _mm256_set1_ps(kLog2e)), _mm256_set1_ps(0.5f)),
                        _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    x = _mm256_sub_ps(x, _mm256_mul_ps(fx, _mm256_set1_ps(kLn2)));
    const __m256 z = _mm256_mul_ps(x, x);
    __m256 y = _mm256_set1_ps(kExpP0);
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kExpP1));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kExpP2));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kExpP3));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kExpP4));
    y = _mm256_add_ps(_mm256_mul_ps(y, x), _mm256_set1_ps(kExpP5));
    y = _mm256_mul_ps(y, z);
    y = _mm256_add_ps(y, x);
    y = _mm256_add_ps(y, one);
    __m256i n = _mm256_add_epi32(_mm256_cvttps_epi32(fx), _mm256_set1_epi32(0x7f));
    n = _mm256_slli_epi32(n, 23);
    return _mm256_or_ps(_mm256_mul_ps(y, _mm256_castsi256_ps(n)), notANumber);
}

// ln for the power curves, as the scalar model computes it.
inline __m256 LogForPower(__m256 v)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 invalid = _mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_NGT_UQ);
    __m256 x = _mm256_max_ps(v, _mm256_set1_ps(kMinNormal));
    __m256i exponent = _mm256_srli_epi32(_mm256_castps_si256(x), 23);
    x = _mm256_and_ps(x, _mm256_castsi256_ps(_mm256_set1_epi32(~0x7f800000)));
    x = _mm256_or_ps(x, _mm256_set1_ps(0.5f));
    exponent = _mm256_sub_epi32(exponent, _mm256_set1_epi32(0x7f));
    __m256 e = _mm256_add_ps(_mm256_cvtepi32_ps(exponent), one);
    const __m256 small = _mm256_cmp_ps(x, _mm256_set1_ps(kSqrtHalf), _CMP_LT_OQ);
    x = _mm256_add_ps(x, _mm256_and_ps(x, small));
    e = _mm256_sub_ps(e, _mm256_and_ps(one, small));
    const __m256 s = _mm256_div_ps(_mm256_sub_ps(x, one), _mm256_add_ps(x, one));
    const __m256 z = _mm256_mul_ps(s, s);
    __m256 y = _mm256_set1_ps(kAtanhP0);
    y = _mm256_add_ps(_mm256_mul_ps(y, z), _mm256_set1_ps(kAtanhP1));
    y = _mm256_add_ps(_mm256_mul_ps(y, z), _mm256_set1_ps(kAtanhP2));
    y = _mm256_add_ps(_mm256_mul_ps(y, z), _mm256_set1_ps(2.0f));
    y = _mm256_mul_ps(y, s);
    y = _mm256_add_ps(y, _mm256_mul_ps(e, _mm256_set1_ps(kLn2)));
    return _mm256_or_ps(y, invalid);
}

inline __m256 Power(__m256 v, __m256 p)
{
    return Exp(_mm256_mul_ps(p, LogForPower(v)));
}

// Four groups a step in two independent registers, so that the long dependency chains of the
// polynomials overlap; a group left over goes alone in the lower half of a register.
template <class Lanes> void ForEachGroup(float* values, std::size_t groups, Lanes lanes)
{
    for (; groups >= 4; groups -= 4, values += 16)
    {
        const __m256 a = lanes(_mm256_loadu_ps(values));
        const __m256 b = lanes(_mm256_loadu_ps(values + 8));
        _mm256_storeu_ps(values, a);
        _mm256_storeu_ps(values + 8, b);
    }
    for (; groups >= 2; groups -= 2, values += 8)
        _mm256_storeu_ps(values, lanes(_mm256_loadu_ps(values)));
    if (groups == 1)
    {
        const __m256 lone = _mm256_insertf128_ps(_mm256_setzero_ps(), _mm_loadu_ps(values), 0);
        _mm_storeu_ps(values, _mm256_castps256_ps128(lanes(lone)));
    }
}

void Reverse(float* values, std::size_t groups)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    ForEachGroup(values, groups, [&](__m256 v) { return _mm256_sub_ps(one, v); });
}

void Polynomial(float* values, std::size_t groups, float power)
{
    const __m256 p = _mm256_set1_ps(power);
    ForEachGroup(values, groups,
                 [&](__m256 v) {
                     return _mm256_andnot_ps(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_EQ_OQ), Power(v, p));
                 });
}

void InvPolynomial(float* values, std::size_t groups, float power)
{
    const __m256 p = _mm256_set1_ps(power);
    const __m256 one = _mm256_set1_ps(1.0f);
    ForEachGroup(values, groups,
                 [&](__m256 v)
                 {
                     const __m256 base = _mm256_sub_ps(one, v);
                     const __m256 r = _mm256_sub_ps(one, Power(base, p));
                     return Select(_mm256_cmp_ps(base, _mm256_setzero_ps(), _CMP_EQ_OQ), one, r);
                 });
}

void Exponential(float* values, std::size_t groups, float steepness, float scale)
{
    const __m256 k = _mm256_set1_ps(steepness);
    const __m256 s = _mm256_set1_ps(scale);
    const __m256 one = _mm256_set1_ps(1.0f);
    ForEachGroup(values, groups,
                 [&](__m256 v) { return _mm256_mul_ps(_mm256_sub_ps(Exp(_mm256_mul_ps(k, v)), one), s); });
}

void BipolarExp(float* values, std::size_t groups, float steepness, float scale)
{
    const __m256 k = _mm256_set1_ps(steepness);
    const __m256 halfScale = _mm256_set1_ps(0.5f * scale);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 two = _mm256_set1_ps(2.0f);
    ForEachGroup(values, groups,
                 [&](__m256 v)
                 {
                     const __m256 upper = _mm256_cmp_ps(v, half, _CMP_GT_OQ);
                     const __m256 twice = _mm256_mul_ps(two, v);
                     const __m256 a = Select(upper, _mm256_sub_ps(twice, one), _mm256_sub_ps(one, twice));
                     const __m256 e = Exp(_mm256_mul_ps(k, a));
                     const __m256 d = Select(upper, _mm256_sub_ps(e, one), _mm256_sub_ps(one, e));
                     return _mm256_add_ps(half, _mm256_mul_ps(halfScale, d));
                 });
}

void BipolarVariableRizoviInvPow(float* values, std::size_t groups, float power, float center)
{
    const __m256 p = _mm256_set1_ps(power);
    const __m256 c = _mm256_set1_ps(center);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 upperWidth = _mm256_sub_ps(one, c);
    const __m256 inverseUpper = Reciprocal(upperWidth);
    ForEachGroup(values, groups,
                 [&](__m256 v)
                 {
                     const __m256 lowerBase = _mm256_div_ps(v, c);
                     const __m256 lower = Select(_mm256_cmp_ps(lowerBase, zero, _CMP_EQ_OQ), zero,
                                                 _mm256_mul_ps(c, Power(lowerBase, p)));
                     const __m256 upperBase =
                         _mm256_sub_ps(one, _mm256_mul_ps(_mm256_sub_ps(v, c), inverseUpper));
                     const __m256 upperValue =
                         _mm256_add_ps(c, _mm256_mul_ps(upperWidth, _mm256_sub_ps(one, Power(upperBase, p))));
                     const __m256 upper = Select(_mm256_cmp_ps(upperBase, zero, _CMP_EQ_OQ), one, upperValue);
                     return Select(_mm256_cmp_ps(v, c, _CMP_LE_OQ), lower, upper);
                 });
}

void Harmonic(float* values, std::size_t groups, float harmonics)
{
    const __m256 n = _mm256_set1_ps(harmonics);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 two = _mm256_set1_ps(2.0f);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 oneMinusN = _mm256_sub_ps(one, n);
    const __m256 nMinusOne = _mm256_sub_ps(n, one);
    ForEachGroup(values, groups,
                 [&](__m256 v)
                 {
                     const __m256 twice = _mm256_mul_ps(two, v);
                     const __m256 below = Reciprocal(_mm256_add_ps(n, _mm256_mul_ps(twice, oneMinusN)));
                     const __m256 above =
                         _mm256_add_ps(_mm256_mul_ps(nMinusOne, _mm256_sub_ps(twice, one)), one);
                     return Select(_mm256_cmp_ps(v, half, _CMP_LT_OQ), below,
                                   Select(_mm256_cmp_ps(v, half, _CMP_GT_OQ), above, one));
                 });
}

const PotardBlockKernels kAvx2 = {
    Reverse, Polynomial, InvPolynomial, Exponential, BipolarExp, BipolarVariableRizoviInvPow, Harmonic};

} // namespace

const PotardBlockKernels& PotardBlockKernelsAvx2Table()
{
    return kAvx2;
}

} // namespace Corvane::MappingTools

#endif
