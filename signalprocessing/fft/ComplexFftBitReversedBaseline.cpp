// The complex FFT on bit-reversed input at level 0 (SSE2): four points of the blocked split layout per
// vector, on the passes of the complex FFT with built-in reordering.
#include "signalprocessing/fft/BitReversedFft.h"

#include "signalprocessing/fft/ComplexFftPasses.h"

#include <xmmintrin.h>

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

// The last pass's output when it keeps the blocked split layout in an array that is not 16-byte
// aligned.
struct UnalignedBlockOut
{
    float* base;
    void operator()(std::int64_t point, Cx4 v) const
    {
        _mm_storeu_ps(base + 2 * point, v.re);
        _mm_storeu_ps(base + 2 * point + 4, v.im);
    }
};

template <bool Inverse> struct BitReversedFft
{
    using Passes = ComplexFftPasses<Inverse, Sse2Lanes, Sse2Lanes>;
    using Lanes = Sse2Lanes<Inverse>;

    // The 4-point transform of each run of four stored points into one block of the work area. Four
    // runs a step: their points transposed into lanes, transformed, and transposed back into blocks.
    // All of a step's inputs are loaded before its blocks are stored, so the pass runs in place too.
    static void FftFirstPassContiguous(const float* data, float* area, std::int64_t n)
    {
        for (std::int64_t b = 0; b < n / 4; b += 4)
        {
            const float* p = data + 8 * b;
            _mm_prefetch(reinterpret_cast<const char*>(p) + 256, _MM_HINT_T0);
            Cx4 q0 = LoadPairs(p), q1 = LoadPairs(p + 8), q2 = LoadPairs(p + 16), q3 = LoadPairs(p + 24);
            Transpose(q0, q1, q2, q3);
            const Cx4 a = q0 + q1, d = q0 - q1, s = q2 + q3, e = q2 - q3;
            Cx4 y0 = a + s, y1 = Lanes::RotMinusI(d, e), y2 = a - s, y3 = Lanes::RotPlusI(d, e);
            Transpose(y0, y1, y2, y3);
            float* out = area + 8 * b;
            StoreBlock(out, y0);
            StoreBlock(out + 8, y1);
            StoreBlock(out + 16, y2);
            StoreBlock(out + 24, y3);
        }
    }

    static void Run(float* data, std::int64_t n, const float* twiddles, float* work, std::int32_t flag)
    {
        float* area = Aligned16(data) ? data : work;
        FftFirstPassContiguous(data, area, n);
        if (flag == 1)
        {
            Passes::Passes(area, data, n, twiddles);
            return;
        }
        int bits = 0;
        while ((std::int64_t{1} << bits) < n)
            ++bits;
        FftPass plan[16];
        const int count = FftPassPlan(bits, 2, plan);
        const float* cursor = twiddles;
        for (int i = 0; i + 1 < count; ++i)
            cursor = Passes::template Pass<Lanes>(plan[i], area, n, cursor, false, area);
        const FftPass& last = plan[count - 1];
        if (area == data)
        {
            Passes::template Pass<Lanes>(last, area, n, cursor, false, area);
            return;
        }
        const Lanes lanes(last.radix, last.span);
        if (last.radix == 4)
            Passes::Radix4(lanes, area, n, last.span, cursor, UnalignedBlockOut{data});
        else
            Passes::Radix8(lanes, area, n, last.span, cursor, UnalignedBlockOut{data});
    }
};

} // namespace

void ComplexFftBitReversedForward(float* data, std::int64_t n, const float* twiddles, float* work,
                                  std::int32_t flag)
{
    BitReversedFft<false>::Run(data, n, twiddles, work, flag);
}

void ComplexFftBitReversedInverse(float* data, std::int64_t n, const float* twiddles, float* work,
                                  std::int32_t flag)
{
    BitReversedFft<true>::Run(data, n, twiddles, work, flag);
}

} // namespace Corvane::SignalPrimitives::Baseline
