// The planar complex FFT kernels at level 0 (SSE2): four consecutive real parts of a planar array are
// one vector of the blocked split layout, so only the first pass (into the work area) and the stores
// of the last pass differ from the interleaved kernels.
#include "signalprocessing/fft/PlanarFft.h"

#include "signalprocessing/fft/ComplexFftPasses.h"

#include <xmmintrin.h>

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

Cx4 LoadPlanar(const float* re, const float* im, std::int64_t point)
{
    return {_mm_loadu_ps(re + point), _mm_loadu_ps(im + point)};
}

// The last pass's output into the two arrays.
template <bool Aligned> struct PlanarOut
{
    float* re;
    float* im;
    void operator()(std::int64_t point, Cx4 v) const
    {
        if (Aligned)
            _mm_store_ps(re + point, v.re), _mm_store_ps(im + point, v.im);
        else
            _mm_storeu_ps(re + point, v.re), _mm_storeu_ps(im + point, v.im);
    }
};

template <bool Inverse> struct PlanarFft
{
    using Passes = ComplexFftPasses<Inverse, Sse2Lanes, Sse2Lanes>;
    using Lanes = Sse2Lanes<Inverse>;

    // Step k takes the four adjacent points from s_k = 2·T[4k] in each quarter, one per lane; lane l's
    // block goes to block index k + ρ_l·N/16 with ρ = (0, 2, 1, 3). The table's terminator ends it.
    static void FftFirstPassReorderPlanar(const float* re, const float* im, float* work, std::int64_t n,
                                          const std::int32_t* table)
    {
        static const int kLaneQuarter[4] = {0, 2, 1, 3};
        const std::int64_t quarter = n / 4;
        std::int64_t start = 0;
        for (std::int64_t k = 0;; ++k)
        {
            Cx4 in[4];
            for (int t = 0; t < 4; ++t)
                in[t] = LoadPlanar(re, im, start + t * quarter);
            const Cx4 s1 = in[0] + in[2], d1 = in[0] - in[2], s2 = in[1] + in[3], d2 = in[1] - in[3];
            Cx4 y[4] = {s1 + s2, Lanes::RotMinusI(d1, d2), s1 - s2, Lanes::RotPlusI(d1, d2)};
            Transpose(y[0], y[1], y[2], y[3]);
            for (int lane = 0; lane < 4; ++lane)
                StoreBlock(work + 8 * (k + kLaneQuarter[lane] * (n / 16)), y[lane]);
            const std::int32_t next = table[4 * (k + 1)];
            if (next == 0)
                break;
            start = 2 * static_cast<std::int64_t>(next);
        }
    }

    // Four runs of four stored points a step, their 4-point transforms stored as blocks in stored order.
    static void FftFirstPassContiguousPlanar(const float* re, const float* im, float* work, std::int64_t n)
    {
        for (std::int64_t b = 0; b < n / 4; b += 4)
        {
            _mm_prefetch(reinterpret_cast<const char*>(re + 4 * b) + 256, _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(im + 4 * b) + 256, _MM_HINT_T0);
            Cx4 q0 = LoadPlanar(re, im, 4 * b), q1 = LoadPlanar(re, im, 4 * b + 4);
            Cx4 q2 = LoadPlanar(re, im, 4 * b + 8), q3 = LoadPlanar(re, im, 4 * b + 12);
            Transpose(q0, q1, q2, q3);
            const Cx4 a = q0 + q1, d = q0 - q1, s = q2 + q3, e = q2 - q3;
            Cx4 y0 = a + s, y1 = Lanes::RotMinusI(d, e), y2 = a - s, y3 = Lanes::RotPlusI(d, e);
            Transpose(y0, y1, y2, y3);
            StoreBlock(work + 8 * b, y0);
            StoreBlock(work + 8 * b + 8, y1);
            StoreBlock(work + 8 * b + 16, y2);
            StoreBlock(work + 8 * b + 24, y3);
        }
    }

    // The passes of the plan in the work area, the last one writing the two arrays.
    static void PassesToPlanar(float* work, float* re, float* im, std::int64_t n, const float* twiddles)
    {
        int bits = 0;
        while ((std::int64_t{1} << bits) < n)
            ++bits;
        FftPass plan[16];
        const int count = FftPassPlan(bits, 2, plan);
        const float* cursor = twiddles;
        for (int i = 0; i + 1 < count; ++i)
            cursor = Passes::template Pass<Lanes>(plan[i], work, n, cursor, false, work);
        const FftPass& last = plan[count - 1];
        const Lanes lanes(last.radix, last.span);
        if (Aligned16(re) && Aligned16(im))
        {
            if (last.radix == 4)
                Passes::Radix4(lanes, work, n, last.span, cursor, PlanarOut<true>{re, im});
            else
                Passes::Radix8(lanes, work, n, last.span, cursor, PlanarOut<true>{re, im});
        }
        else if (last.radix == 4)
            Passes::Radix4(lanes, work, n, last.span, cursor, PlanarOut<false>{re, im});
        else
            Passes::Radix8(lanes, work, n, last.span, cursor, PlanarOut<false>{re, im});
    }

    // The interleaved 8-point transform on the sixteen floats, all loaded before any store.
    static void FftDft8Planar(const float* re, const float* im, float* reOut, float* imOut)
    {
        float x[16];
        for (int k = 0; k < 8; ++k)
            x[2 * k] = re[k], x[2 * k + 1] = im[k];
        Passes::Dft8(x, x);
        for (int k = 0; k < 8; ++k)
            reOut[k] = x[2 * k], imOut[k] = x[2 * k + 1];
    }

    static void Reorder(const float* re, const float* im, float* reOut, float* imOut, std::int64_t n,
                        const float* twiddles, const std::int32_t* table, float* work)
    {
        if (n == 8)
        {
            FftDft8Planar(re, im, reOut, imOut);
            return;
        }
        FftFirstPassReorderPlanar(re, im, work, n, table);
        PassesToPlanar(work, reOut, imOut, n, twiddles);
    }

    static void BitReversed(float* re, float* im, std::int64_t n, const float* twiddles, float* work)
    {
        FftFirstPassContiguousPlanar(re, im, work, n);
        PassesToPlanar(work, re, im, n, twiddles);
    }
};

} // namespace

void ComplexFftPlanarReorderForward(const float* realSource, const float* imagSource, float* realDest,
                                    float* imagDest, std::int32_t pointCount, const float* passTwiddles,
                                    const std::int32_t* bitReversalTable, float* workArea)
{
    PlanarFft<false>::Reorder(realSource, imagSource, realDest, imagDest, pointCount, passTwiddles,
                              bitReversalTable, workArea);
}

void ComplexFftPlanarReorderInverse(const float* realSource, const float* imagSource, float* realDest,
                                    float* imagDest, std::int32_t pointCount, const float* passTwiddles,
                                    const std::int32_t* bitReversalTable, float* workArea)
{
    PlanarFft<true>::Reorder(realSource, imagSource, realDest, imagDest, pointCount, passTwiddles,
                             bitReversalTable, workArea);
}

void ComplexFftPlanarBitReversedForward(float* realData, float* imagData, std::int64_t pointCount,
                                        const float* passTwiddles, float* workArea)
{
    PlanarFft<false>::BitReversed(realData, imagData, pointCount, passTwiddles, workArea);
}

void ComplexFftPlanarBitReversedInverse(float* realData, float* imagData, std::int64_t pointCount,
                                        const float* passTwiddles, float* workArea)
{
    PlanarFft<true>::BitReversed(realData, imagData, pointCount, passTwiddles, workArea);
}

} // namespace Corvane::SignalPrimitives::Baseline
