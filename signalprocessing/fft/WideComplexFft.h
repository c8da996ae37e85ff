#pragma once

// The complex FFT with built-in reordering of levels 3 and 4, on a work layout of their own: blocks of
// as many points as a vector holds (B = 8 or 16), B real parts then B imaginary parts, and twiddle
// records of B consecutive k in the same shape (BuildComplexTwiddles with width B), so that every pass
// from span B on moves whole vectors without shuffles. The first pass gathers through the bit-reversal
// table and writes runs of four points; the pass at span 4 serves B/4 groups a vector, whose twiddles
// are the same four k repeated. Products are fused. Included by the level files; internal linkage.

#include "signalprocessing/fft/ComplexFftPasses.h"

#include <immintrin.h>

#include <cstdint>

namespace Corvane::SignalPrimitives
{
namespace
{

// VF: the vector operations of one width (Avx2Floats, Avx512Floats).
template <typename VF, bool Inverse> struct WideComplexFft
{
    using R = typename VF::R;
    static constexpr int B = VF::kWidth;
    static constexpr int kRuns = B / 4;

    struct C
    {
        R re;
        R im;
    };

    static C Add(C a, C b) { return {VF::Add(a.re, b.re), VF::Add(a.im, b.im)}; }
    static C Sub(C a, C b) { return {VF::Sub(a.re, b.re), VF::Sub(a.im, b.im)}; }
    // x·w forward, x·conj(w) inverse.
    static C Mul(C x, C w)
    {
        if (Inverse)
            return {VF::MulAdd(x.re, w.re, VF::Mul(x.im, w.im)), VF::MulSub(x.im, w.re, VF::Mul(x.re, w.im))};
        return {VF::MulSub(x.re, w.re, VF::Mul(x.im, w.im)), VF::MulAdd(x.im, w.re, VF::Mul(x.re, w.im))};
    }
    // x − i·y forward, x + i·y inverse; RotPlusI the other way round.
    static C RotMinusI(C x, C y)
    {
        if (Inverse)
            return {VF::Sub(x.re, y.im), VF::Add(x.im, y.re)};
        return {VF::Add(x.re, y.im), VF::Sub(x.im, y.re)};
    }
    static C RotPlusI(C x, C y)
    {
        if (Inverse)
            return {VF::Add(x.re, y.im), VF::Sub(x.im, y.re)};
        return {VF::Sub(x.re, y.im), VF::Add(x.im, y.re)};
    }
    static C Scale(C x, R s) { return {VF::Mul(x.re, s), VF::Mul(x.im, s)}; }

    // Float offset of the run of four points from point p (a multiple of 4) in the blocked layout.
    static std::int64_t At(std::int64_t p) { return 2 * p - (p & (B - 1)); }

    // The radix-R butterfly on twiddled inputs x[q] (position q of the group); y[q] goes to position q.
    static void Butterfly4(const C x[4], C y[4])
    {
        const C u = Add(x[0], x[1]), v = Sub(x[0], x[1]), sum = Add(x[2], x[3]), diff = Sub(x[2], x[3]);
        y[0] = Add(u, sum);
        y[2] = Sub(u, sum);
        y[1] = RotMinusI(v, diff);
        y[3] = RotPlusI(v, diff);
    }

    static void Butterfly8(const C t[8], C y[8])
    {
        const R r = VF::Set1(PassRootHalf());
        const R minusR = VF::Set1(-PassRootHalf());
        const C S01 = Add(t[0], t[1]), D01 = Sub(t[0], t[1]), S23 = Add(t[2], t[3]), D23 = Sub(t[2], t[3]);
        const C S45 = Add(t[4], t[5]), D45 = Sub(t[4], t[5]), S67 = Add(t[6], t[7]), D67 = Sub(t[6], t[7]);
        const C A = Add(S01, S23), Bd = Sub(S01, S23), C4 = Add(S45, S67), D = Sub(S45, S67);
        const C P = RotMinusI(D01, D23), Q = RotPlusI(D01, D23);
        const C E = Scale(RotMinusI(D45, D67), r);
        const C F = Scale(RotPlusI(D45, D67), minusR);
        // Y = E·(1 − i), Z = F·(1 + i) forward; the other way round inverse.
        const C Y = RotMinusI(E, E);
        const C Z = RotPlusI(F, F);
        y[0] = Add(A, C4);
        y[4] = Sub(A, C4);
        y[2] = RotMinusI(Bd, D);
        y[6] = RotPlusI(Bd, D);
        y[1] = Add(P, Y);
        y[5] = Sub(P, Y);
        y[3] = Add(Q, Z);
        y[7] = Sub(Q, Z);
    }

    template <int Radix> static void Butterfly(const C x[Radix], C y[Radix])
    {
        if constexpr (Radix == 4)
            Butterfly4(x, y);
        else
            Butterfly8(x, y);
    }

    // The record slot that weights position q: the bit reversal of q.
    template <int Radix> static int Slot(int q)
    {
        return Radix == 4 ? (q == 1 ? 2 : q == 2 ? 1 : q) : (q & 1) << 2 | (q & 2) | (q & 4) >> 2;
    }

    // First pass: the four-point transforms of the bit-reversed columns (see ComplexFftPasses::FirstPass),
    // two table steps per 256-bit vector; its runs of four points go to their places in the blocks.
    static void FirstPass(const float* src, float* work, std::int64_t n, const std::int32_t* table)
    {
        const std::int64_t quarter = n / 4;
        const std::int64_t eighth = n / 8;
        for (std::int64_t column = 0; column < n / 16; column += 2)
        {
            const std::int64_t j = 2 * column;
            __m256 re[4], im[4];
            for (int t = 0; t < 4; ++t)
            {
                const float* p = src + 2 * (j + t * quarter);
                const __m256 near = _mm256_loadu_ps(p);
                const __m256 far = _mm256_loadu_ps(p + 2 * eighth);
                re[t] = _mm256_shuffle_ps(near, far, _MM_SHUFFLE(2, 0, 2, 0));
                im[t] = _mm256_shuffle_ps(near, far, _MM_SHUFFLE(3, 1, 3, 1));
            }
            const __m256 s1r = _mm256_add_ps(re[0], re[2]), s1i = _mm256_add_ps(im[0], im[2]);
            const __m256 d1r = _mm256_sub_ps(re[0], re[2]), d1i = _mm256_sub_ps(im[0], im[2]);
            const __m256 s2r = _mm256_add_ps(re[1], re[3]), s2i = _mm256_add_ps(im[1], im[3]);
            const __m256 d2r = _mm256_sub_ps(re[1], re[3]), d2i = _mm256_sub_ps(im[1], im[3]);
            // Outputs 0 … 3: s1 + s2, d1 ∓ i·d2, s1 − s2, d1 ± i·d2.
            __m256 yr[4] = {
                _mm256_add_ps(s1r, s2r), Inverse ? _mm256_sub_ps(d1r, d2i) : _mm256_add_ps(d1r, d2i),
                _mm256_sub_ps(s1r, s2r), Inverse ? _mm256_add_ps(d1r, d2i) : _mm256_sub_ps(d1r, d2i)};
            __m256 yi[4] = {
                _mm256_add_ps(s1i, s2i), Inverse ? _mm256_add_ps(d1i, d2r) : _mm256_sub_ps(d1i, d2r),
                _mm256_sub_ps(s1i, s2i), Inverse ? _mm256_sub_ps(d1i, d2r) : _mm256_add_ps(d1i, d2r)};
            Transpose(yr);
            Transpose(yi);
            for (int lane = 0; lane < 2; ++lane)
            {
                const std::int64_t s = table[4 * (column + lane)] / 2;
                StoreRun(work, 8 * s, yr[0], yi[0], lane);
                StoreRun(work, 8 * s + 4, yr[2], yi[2], lane);
                StoreRun(work, 4 * (2 * s + eighth), yr[1], yi[1], lane);
                StoreRun(work, 4 * (2 * s + 1 + eighth), yr[3], yi[3], lane);
            }
        }
    }

    static void Transpose(__m256 v[4])
    {
        const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]), t1 = _mm256_unpackhi_ps(v[0], v[1]);
        const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]), t3 = _mm256_unpackhi_ps(v[2], v[3]);
        v[0] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        v[1] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        v[2] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        v[3] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    }

    // One 128-bit half of a vector pair as the run of four points from point p.
    static void StoreRun(float* work, std::int64_t p, __m256 re, __m256 im, int lane)
    {
        float* at = work + At(p);
        _mm_storeu_ps(at, lane == 0 ? _mm256_castps256_ps128(re) : _mm256_extractf128_ps(re, 1));
        _mm_storeu_ps(at + B, lane == 0 ? _mm256_castps256_ps128(im) : _mm256_extractf128_ps(im, 1));
    }

    // The pass at span 4: kRuns neighbouring groups a vector, lane run j from group j, the four-k record
    // repeated in every run.
    template <int Radix> static const float* SpanFourPass(float* w, std::int64_t n, const float* cursor)
    {
        C twiddle[Radix];
#pragma GCC unroll 8
        for (int q = 1; q < Radix; ++q)
        {
            const float* slot = cursor + 8 * (Slot<Radix>(q) - 1);
            twiddle[q] = {VF::Broadcast4(slot), VF::Broadcast4(slot + 4)};
        }
        constexpr std::int64_t kGroup = 4 * Radix;
        // g is a multiple of B, so every run sits at a fixed offset from w + 2·g.
        for (std::int64_t g = 0; g < n; g += kRuns * kGroup)
        {
            float* base = w + 2 * g;
            C x[Radix], y[Radix];
#pragma GCC unroll 8
            for (int q = 0; q < Radix; ++q)
            {
                const auto run = [base, q](int j) { return base + At(j * kGroup + 4 * q); };
                x[q] = {VF::LoadRuns(run), VF::LoadRuns([run](int j) { return run(j) + B; })};
                if (q > 0)
                    x[q] = Mul(x[q], twiddle[q]);
            }
            Butterfly<Radix>(x, y);
#pragma GCC unroll 8
            for (int q = 0; q < Radix; ++q)
            {
                const auto run = [base, q](int j) { return base + At(j * kGroup + 4 * q); };
                VF::StoreRuns(run, y[q].re);
                VF::StoreRuns([run](int j) { return run(j) + B; }, y[q].im);
            }
        }
        return cursor + 4 * 2 * (Radix - 1);
    }

    // A pass at span L ≥ B: whole blocks, one record of B k per vector; the last pass writes pairs.
    template <int Radix, bool Last>
    static const float* SpanPass(float* w, float* dst, std::int64_t n, std::int64_t L, const float* cursor)
    {
        for (std::int64_t g = 0; g < n; g += Radix * L)
            for (std::int64_t k = 0; k < L; k += B)
            {
                const float* rec = cursor + 2 * (Radix - 1) * k;
                const float* p = w + 2 * (g + k);
                C x[Radix], y[Radix];
                x[0] = {VF::Load(p), VF::Load(p + B)};
#pragma GCC unroll 8
                for (int q = 1; q < Radix; ++q)
                {
                    const float* slot = rec + 2 * B * (Slot<Radix>(q) - 1);
                    x[q] = Mul({VF::Load(p + 2 * q * L), VF::Load(p + 2 * q * L + B)},
                               {VF::Load(slot), VF::Load(slot + B)});
                }
                Butterfly<Radix>(x, y);
#pragma GCC unroll 8
                for (int q = 0; q < Radix; ++q)
                {
                    const std::int64_t at = 2 * (g + k + q * L);
                    if (Last)
                        VF::StorePairs(dst + at, y[q].re, y[q].im);
                    else
                        VF::Store(w + at, y[q].re), VF::Store(w + at + B, y[q].im);
                }
            }
        return cursor + 2 * (Radix - 1) * L;
    }

    static const float* Passes(float* work, float* dst, std::int64_t n, const float* cursor)
    {
        int bits = 0;
        while ((std::int64_t{1} << bits) < n)
            ++bits;
        FftPass plan[16];
        const int count = FftPassPlan(bits, 2, plan);
        for (int i = 0; i < count; ++i)
        {
            const bool last = i + 1 == count;
            const FftPass& pass = plan[i];
            if (pass.span == 4)
                cursor =
                    pass.radix == 4 ? SpanFourPass<4>(work, n, cursor) : SpanFourPass<8>(work, n, cursor);
            else if (pass.radix == 4)
                cursor = last ? SpanPass<4, true>(work, dst, n, pass.span, cursor)
                              : SpanPass<4, false>(work, dst, n, pass.span, cursor);
            else
                cursor = last ? SpanPass<8, true>(work, dst, n, pass.span, cursor)
                              : SpanPass<8, false>(work, dst, n, pass.span, cursor);
        }
        return cursor;
    }

    // The smallest transforms, whose passes never reach span B, run the four-point engine.
    static constexpr std::int64_t kSmallest = 64;

    static void Run(const float* src, float* dst, std::int64_t n, const float* twiddles,
                    const std::int32_t* table, float* work)
    {
        if (n < kSmallest)
        {
            ComplexFftPasses<Inverse, Sse2Lanes, Sse2Lanes>::Run(src, dst, n, twiddles, table, work);
            return;
        }
        float* area = src != dst && Aligned16(dst) ? dst : work;
        FirstPass(src, area, n, table);
        Passes(area, dst, n, twiddles);
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
