// The spectrum product of the FFT convolution at level 0: four complex products per SSE step, the last
// zero to three one at a time with the same roundings.
#include "signalprocessing/fft/ConvolutionKernels.h"

#include <emmintrin.h>

namespace Corvane::SignalPrimitives
{

void MultiplyComplexPairsInPlace(const float* src, float* srcDst, std::uint32_t count)
{
    // The real lanes subtract by adding the negated product: the same rounding, without SSE3's addsub.
    const __m128 negateReal = _mm_castsi128_ps(_mm_set_epi32(0, INT32_MIN, 0, INT32_MIN));
    std::uint32_t k = 0;
    for (; k + 4 <= count; k += 4)
    {
        const float* a = src + 2 * k;
        float* b = srcDst + 2 * k;
        // Every source value of the step is read before a result is stored: the arrays may coincide.
        const __m128 a0 = _mm_loadu_ps(a), a1 = _mm_loadu_ps(a + 4);
        const __m128 b0 = _mm_loadu_ps(b), b1 = _mm_loadu_ps(b + 4);
        const auto product = [&](__m128 av, __m128 bv)
        {
            const __m128 bRe = _mm_shuffle_ps(bv, bv, _MM_SHUFFLE(2, 2, 0, 0));
            const __m128 bIm = _mm_shuffle_ps(bv, bv, _MM_SHUFFLE(3, 3, 1, 1));
            const __m128 aSwapped = _mm_shuffle_ps(av, av, _MM_SHUFFLE(2, 3, 0, 1));
            // (a.re·b.re, a.im·b.re) and (a.im·b.im, a.re·b.im)
            const __m128 first = _mm_mul_ps(av, bRe);
            const __m128 second = _mm_xor_ps(_mm_mul_ps(aSwapped, bIm), negateReal);
            return _mm_add_ps(first, second);
        };
        const __m128 r0 = product(a0, b0), r1 = product(a1, b1);
        _mm_storeu_ps(b, r0);
        _mm_storeu_ps(b + 4, r1);
    }
    for (; k < count; ++k)
    {
        const float are = src[2 * k], aim = src[2 * k + 1];
        const float bre = srcDst[2 * k], bim = srcDst[2 * k + 1];
        srcDst[2 * k] = are * bre - aim * bim;
        srcDst[2 * k + 1] = aim * bre + are * bim;
    }
}

Status MultiplyPackedSpectraInPlace(const float* src, float* srcDst, std::int32_t length)
{
    if (src == nullptr || srcDst == nullptr)
        return kStatusNullPointer;
    if (length <= 0)
        return kStatusBadLength;
    srcDst[0] = src[0] * srcDst[0];
    std::int32_t first = 1;
    if (length % 2 == 0)
    {
        srcDst[1] = src[1] * srcDst[1];
        first = 2;
    }
    const auto pairs = static_cast<std::uint32_t>((length - first) / 2);
    if (pairs != 0)
        MultiplyComplexPairsInPlace(src + first, srcDst + first, pairs);
    return kStatusOk;
}

Status MultiplyPackedSpectra(const float* src1, float* src2, float* dst, std::int32_t length)
{
    // The product always replaces the second spectrum; another destination is outside the contract.
    if (dst != src2)
        return kStatusNullPointer;
    return MultiplyPackedSpectraInPlace(src1, dst, length);
}

} // namespace Corvane::SignalPrimitives
