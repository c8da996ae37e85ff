#pragma once

// The complex FFT with built-in reordering, written once for the vector widths of the processor
// levels: the first pass gathers through the bit-reversal table into the blocked split layout (four
// real parts, then four imaginary parts), then radix-4 and radix-8 passes run, the last one writing
// interleaved pairs. A level names the vector operations of its narrow passes (four points a vector)
// and of its wide ones, which serve wherever the transform is long enough. Included by files of
// different levels: internal linkage throughout.

#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/Sse2Complex.h"

#include <cstdint>
#include <cstring>

namespace Corvane::SignalPrimitives
{
namespace
{

// √½ one unit in the last place above its correctly rounded value.
inline float PassRootHalf()
{
    const std::uint32_t bits = 0x3F3504F4u;
    float r;
    std::memcpy(&r, &bits, sizeof r);
    return r;
}

inline bool Aligned16(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) & 15) == 0;
}

// Four points per vector, each product and sum rounded on its own: level 0's arithmetic.
template <bool Inverse> struct Sse2Lanes
{
    using C = Cx4;

    static bool Fits(int, std::int64_t, std::int64_t) { return true; }
    static constexpr bool kWideFirstPass = false;
    Sse2Lanes(int radix, std::int64_t span) : groupStep(radix * span) {}

    // The groups of a pass and the k within a group that one vector covers.
    std::int64_t groupStep;
    static constexpr std::int64_t kStep = 4;

    C Load(const float* p) const { return LoadBlock(p); }
    void Store(float* p, C v) const { StoreBlock(p, v); }
    // The twiddles of four consecutive k from one record (the next record is recordFloats further).
    C Twiddles(const float* record, std::int64_t) const { return LoadBlock(record); }
    template <bool Aligned> void StoreInterleaved(float* p, C v) const
    {
        const __m128 lo = _mm_unpacklo_ps(v.re, v.im);
        const __m128 hi = _mm_unpackhi_ps(v.re, v.im);
        if (Aligned)
            _mm_store_ps(p, lo), _mm_store_ps(p + 4, hi);
        else
            _mm_storeu_ps(p, lo), _mm_storeu_ps(p + 4, hi);
    }
    static C Mul(C x, C w) { return SignalPrimitives::Mul<Inverse>(x, w); }
    static C RotMinusI(C x, C y) { return RotateMinusI<Inverse>(x, y); }
    static C RotPlusI(C x, C y) { return RotatePlusI<Inverse>(x, y); }
    static C Scale(C x, float s) { return Scaled(x, _mm_set1_ps(s)); }
};

template <bool Inverse, template <bool> class Narrow, template <bool> class Wide> struct ComplexFftPasses
{
    // Where a pass puts its results: back into the blocked work area, or (the final pass) interleaved
    // into the destination with aligned or unaligned stores.
    template <typename V> struct BlockOut
    {
        V lanes;
        float* base;
        void operator()(std::int64_t point, typename V::C v) const { lanes.Store(base + 2 * point, v); }
    };

    template <typename V, bool Aligned> struct PairsOut
    {
        V lanes;
        float* base;
        void operator()(std::int64_t point, typename V::C v) const
        {
            lanes.template StoreInterleaved<Aligned>(base + 2 * point, v);
        }
    };

    // First pass: for output block b the inputs x[j], x[j + n/4], x[j + n/2], x[j + 3n/4] with
    // j = rev(4b), through their 4-point transform. One step serves the columns j, j + 1, j + n/8 and
    // j + n/8 + 1, which give the blocks 2s, 2s + n/8, 2s + 1 and 2s + 1 + n/8, where the table entry
    // 4s holds j. The steps run in the order of j, so that the source is read front to back and each
    // step writes two whole 64-byte lines; the bit reversal being its own inverse, entry 4j' gives s
    // of j = 2j'.
    static void FirstPass(const float* src, float* work, std::int64_t n, const std::int32_t* table)
    {
        using V = Sse2Lanes<Inverse>;
        const std::int64_t quarter = n / 4;
        const std::int64_t eighth = n / 8;
        for (std::int64_t column = 0; column < n / 16; ++column)
        {
            const std::int64_t j = 2 * column;
            const std::int64_t s = table[4 * column] / 2;
            Cx4 in[4];
            for (int t = 0; t < 4; ++t)
            {
                const float* p = src + 2 * (j + t * quarter);
                const __m128 near = _mm_loadu_ps(p);
                const __m128 far = _mm_loadu_ps(p + 2 * eighth);
                in[t] = {_mm_shuffle_ps(near, far, _MM_SHUFFLE(2, 0, 2, 0)),
                         _mm_shuffle_ps(near, far, _MM_SHUFFLE(3, 1, 3, 1))};
            }
            const Cx4 s1 = in[0] + in[2], d1 = in[0] - in[2], s2 = in[1] + in[3], d2 = in[1] - in[3];
            Cx4 y0 = s1 + s2, y1 = V::RotMinusI(d1, d2), y2 = s1 - s2, y3 = V::RotPlusI(d1, d2);
            Transpose(y0, y1, y2, y3);
            StoreBlock(work + 16 * s, y0);
            StoreBlock(work + 16 * s + 8, y2);
            StoreBlock(work + 8 * (2 * s + eighth), y1);
            StoreBlock(work + 8 * (2 * s + 1 + eighth), y3);
        }
    }

    // Radix 4 at span L: positions 1, 2, 3 weighted by V2, V1, V3 of the record of their four k.
    template <typename V, typename Out>
    static const float* Radix4(const V& lanes, float* w, std::int64_t n, std::int64_t L, const float* cursor,
                               Out out)
    {
        using C = typename V::C;
        for (std::int64_t g = 0; g < n; g += lanes.groupStep)
            for (std::int64_t k = 0; k < L; k += lanes.kStep)
            {
                const float* rec = cursor + 6 * k;
                const float* p = w + 2 * (g + k);
                const C a = lanes.Load(p);
                const C b = V::Mul(lanes.Load(p + 2 * L), lanes.Twiddles(rec + 8, 24));
                const C c = V::Mul(lanes.Load(p + 4 * L), lanes.Twiddles(rec, 24));
                const C d = V::Mul(lanes.Load(p + 6 * L), lanes.Twiddles(rec + 16, 24));
                const C u = a + b, v = a - b, sum = c + d, diff = c - d;
                out(g + k, u + sum);
                out(g + 2 * L + k, u - sum);
                out(g + L + k, V::RotMinusI(v, diff));
                out(g + 3 * L + k, V::RotPlusI(v, diff));
            }
        return cursor + 6 * L;
    }

    // Radix 8 at span L: positions 1 … 7 weighted by V4, V2, V6, V1, V5, V3, V7.
    template <typename V, typename Out>
    static const float* Radix8(const V& lanes, float* w, std::int64_t n, std::int64_t L, const float* cursor,
                               Out out)
    {
        using C = typename V::C;
        static const int kSlot[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        const float r = PassRootHalf();
        for (std::int64_t g = 0; g < n; g += lanes.groupStep)
            for (std::int64_t k = 0; k < L; k += lanes.kStep)
            {
                const float* rec = cursor + 14 * k;
                const float* p = w + 2 * (g + k);
                C t[8];
                t[0] = lanes.Load(p);
                for (int q = 1; q < 8; ++q)
                    t[q] = V::Mul(lanes.Load(p + 2 * q * L), lanes.Twiddles(rec + 8 * (kSlot[q] - 1), 56));
                const C S01 = t[0] + t[1], D01 = t[0] - t[1], S23 = t[2] + t[3], D23 = t[2] - t[3];
                const C S45 = t[4] + t[5], D45 = t[4] - t[5], S67 = t[6] + t[7], D67 = t[6] - t[7];
                const C A = S01 + S23, B = S01 - S23, C4 = S45 + S67, D = S45 - S67;
                const C P = V::RotMinusI(D01, D23), Q = V::RotPlusI(D01, D23);
                const C E = V::Scale(V::RotMinusI(D45, D67), r);
                const C F = V::Scale(V::RotPlusI(D45, D67), -r);
                // Y = E·(1 − i), Z = F·(1 + i) forward; the other way round inverse.
                const C Y = V::RotMinusI(E, E);
                const C Z = V::RotPlusI(F, F);
                out(g + k, A + C4);
                out(g + 4 * L + k, A - C4);
                out(g + 2 * L + k, V::RotMinusI(B, D));
                out(g + 6 * L + k, V::RotPlusI(B, D));
                out(g + L + k, P + Y);
                out(g + 5 * L + k, P - Y);
                out(g + 3 * L + k, Q + Z);
                out(g + 7 * L + k, Q - Z);
            }
        return cursor + 14 * L;
    }

    template <typename V>
    static const float* Pass(const FftPass& pass, float* w, std::int64_t n, const float* cursor, bool last,
                             float* dst)
    {
        const V lanes(pass.radix, pass.span);
        const std::int64_t L = pass.span;
        if (!last)
            return pass.radix == 4 ? Radix4(lanes, w, n, L, cursor, BlockOut<V>{lanes, w})
                                   : Radix8(lanes, w, n, L, cursor, BlockOut<V>{lanes, w});
        if (Aligned16(dst))
            return pass.radix == 4 ? Radix4(lanes, w, n, L, cursor, PairsOut<V, true>{lanes, dst})
                                   : Radix8(lanes, w, n, L, cursor, PairsOut<V, true>{lanes, dst});
        return pass.radix == 4 ? Radix4(lanes, w, n, L, cursor, PairsOut<V, false>{lanes, dst})
                               : Radix8(lanes, w, n, L, cursor, PairsOut<V, false>{lanes, dst});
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
            cursor = Wide<Inverse>::Fits(plan[i].radix, plan[i].span, n)
                         ? Pass<Wide<Inverse>>(plan[i], work, n, cursor, last, dst)
                         : Pass<Narrow<Inverse>>(plan[i], work, n, cursor, last, dst);
        }
        return cursor;
    }

    // The 8-point transform: two 4-point transforms and one twiddled level, all inputs read first.
    static void Dft8(const float* src, float* dst)
    {
        float x[16];
        std::memcpy(x, src, sizeof x);
        const float r = PassRootHalf();
        const float wr[4] = {1.0f, r, 0.0f, -r};
        const float wi[4] = {0.0f, -r, -1.0f, -r};
        float e[8], o[8];
        for (int half = 0; half < 2; ++half)
        {
            const float* in = x + 2 * half;
            float* y = half == 0 ? e : o;
            const float s1r = in[0] + in[8], s1i = in[1] + in[9], d1r = in[0] - in[8], d1i = in[1] - in[9];
            const float s2r = in[4] + in[12], s2i = in[5] + in[13], d2r = in[4] - in[12],
                        d2i = in[5] - in[13];
            y[0] = s1r + s2r, y[1] = s1i + s2i;
            y[4] = s1r - s2r, y[5] = s1i - s2i;
            if (Inverse)
                y[2] = d1r - d2i, y[3] = d1i + d2r, y[6] = d1r + d2i, y[7] = d1i - d2r;
            else
                y[2] = d1r + d2i, y[3] = d1i - d2r, y[6] = d1r - d2i, y[7] = d1i + d2r;
        }
        for (int k = 0; k < 4; ++k)
        {
            const float orr = o[2 * k], oi = o[2 * k + 1];
            const float tr = Inverse ? orr * wr[k] + oi * wi[k] : orr * wr[k] - oi * wi[k];
            const float ti = Inverse ? oi * wr[k] - orr * wi[k] : oi * wr[k] + orr * wi[k];
            dst[2 * k] = e[2 * k] + tr;
            dst[2 * k + 1] = e[2 * k + 1] + ti;
            dst[2 * k + 8] = e[2 * k] - tr;
            dst[2 * k + 9] = e[2 * k + 1] - ti;
        }
    }

    static void Run(const float* src, float* dst, std::int64_t n, const float* twiddles,
                    const std::int32_t* table, float* work)
    {
        if (n == 8)
        {
            Dft8(src, dst);
            return;
        }
        // An aligned destination apart from the source holds the passes itself.
        float* area = src != dst && Aligned16(dst) ? dst : work;
        if constexpr (Wide<Inverse>::kWideFirstPass)
        {
            if (n >= 32)
                Wide<Inverse>::FirstPass(src, area, n, table);
            else
                FirstPass(src, area, n, table);
        }
        else
            FirstPass(src, area, n, table);
        Passes(area, dst, n, twiddles);
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
