#pragma once

// The split after the forward complex FFT and the merge before the inverse one at levels 3 and 4:
// level 0's steps (RealSpectrum.h) on as many bins a step as the level's vector holds, with their
// mirrors, and fused products. The factor tables are level 0's. Included by the level files;
// internal linkage throughout.

#include <cstdint>

namespace Corvane::SignalPrimitives
{
namespace
{

// VF: the vector operations of one width (Avx2Floats, Avx512Floats). m/2 is a multiple of its width.
template <typename VF> struct WideRealSpectrum
{
    using R = typename VF::R;
    static constexpr int B = VF::kWidth;

    struct Bins
    {
        R re, im;
        R mirrorRe, mirrorIm;
    };

    // Bins k … k + B − 1 and their mirrors m − k … m − k − B + 1, lane by lane.
    static Bins Load(const float* data, std::int64_t m, std::int64_t k)
    {
        Bins z;
        VF::LoadPairs(data + 2 * k, z.re, z.im);
        VF::LoadPairs(data + 2 * (m - k - B + 1), z.mirrorRe, z.mirrorIm);
        z.mirrorRe = VF::Reverse(z.mirrorRe);
        z.mirrorIm = VF::Reverse(z.mirrorIm);
        return z;
    }

    // The bins first: where a bin is its own mirror (m/2), the mirror's value stays, as at level 0.
    static void Store(float* data, std::int64_t m, std::int64_t k, R re, R im, R mirrorRe, R mirrorIm)
    {
        VF::StorePairs(data + 2 * k, re, im);
        VF::StorePairs(data + 2 * (m - k - B + 1), VF::Reverse(mirrorRe), VF::Reverse(mirrorIm));
    }

    // The factors of bins k … k + B − 1 (stored as the pairs of k + 1, k, k + 3, k + 2, …).
    static void LoadFactors(const float* table, std::int64_t k, R& first, R& second)
    {
        VF::LoadPairs(table + 2 * (k - 1), first, second);
        first = VF::SwapNeighbours(first);
        second = VF::SwapNeighbours(second);
    }

    static void Split(float* data, std::int64_t m, const float* splitTwiddles)
    {
        const float a = data[0], b = data[1];
        data[0] = a + b;
        data[1] = a - b;
        for (std::int64_t k = 1; k <= m / 2; k += B)
        {
            const Bins z = Load(data, m, k);
            // f: ½·cos θ, g: ½ − ½·sin θ; E = D·(g − i·f).
            R f, g;
            LoadFactors(splitTwiddles, k, f, g);
            const R dRe = VF::Sub(z.re, z.mirrorRe), dIm = VF::Add(z.im, z.mirrorIm);
            const R eRe = VF::MulAdd(dRe, g, VF::Mul(dIm, f));
            const R eIm = VF::MulSub(dIm, g, VF::Mul(dRe, f));
            Store(data, m, k, VF::Add(z.mirrorRe, eRe), VF::Sub(eIm, z.mirrorIm), VF::Sub(z.re, eRe),
                  VF::Sub(eIm, z.im));
        }
    }

    static void Merge(const float* src, float* dst, std::int64_t m, const float* mergeTwiddles, bool packed)
    {
        const float a = src[0], b = packed ? src[1] : src[2 * m];
        dst[0] = a + b;
        dst[1] = a - b;
        for (std::int64_t k = 1; k <= m / 2; k += B)
        {
            const Bins x = Load(src, m, k);
            // W = (cos θ, −sin θ); E = D·i·conj(W).
            R wRe, wIm;
            LoadFactors(mergeTwiddles, k, wRe, wIm);
            const R sRe = VF::Add(x.re, x.mirrorRe), sIm = VF::Sub(x.im, x.mirrorIm);
            const R dRe = VF::Sub(x.re, x.mirrorRe), dIm = VF::Add(x.im, x.mirrorIm);
            const R eRe = VF::MulSub(dRe, wIm, VF::Mul(dIm, wRe));
            const R eIm = VF::MulAdd(dIm, wIm, VF::Mul(dRe, wRe));
            Store(dst, m, k, VF::Add(sRe, eRe), VF::Add(sIm, eIm), VF::Sub(sRe, eRe), VF::Sub(eIm, sIm));
        }
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
