// The real FFT of orders 18 to 29 at level 0: order 18 on the complex FFT for bit-reversed input, the
// orders above on the large-order complex FFT with the split and merge of coarse-and-fine factors.
#include "signalprocessing/Baseline.h"
#include "signalprocessing/fft/BitReverse.h"
#include "signalprocessing/fft/BitReversedFft.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/LargeFft.h"
#include "signalprocessing/fft/LargeFftTables.h"
#include "signalprocessing/fft/RealSpectrum.h"

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

struct Pair
{
    float re;
    float im;
};

Pair LoadPair(const float* p, std::int64_t k)
{
    return {p[2 * k], p[2 * k + 1]};
}

void StorePair(float* p, std::int64_t k, Pair v)
{
    p[2 * k] = v.re;
    p[2 * k + 1] = v.im;
}

// W_N^k = coarse factor c times fine factor j, k = 1024·c + j with 1 ≤ j ≤ 1024.
Pair BinFactor(const float* table, std::int64_t k)
{
    const std::int64_t c = (k - 1) / kFineFactors;
    const int j = static_cast<int>(k - kFineFactors * c);
    const Pair fine = LoadPair(table, SplitTablePosition(j));
    const Pair coarse = LoadPair(table + 2 * kFineFactors, c);
    return {coarse.re * fine.re - coarse.im * fine.im, coarse.re * fine.im + coarse.im * fine.re};
}

} // namespace

void SplitRealSpectrumCoarseFine(float* data, std::int64_t m, const float* table)
{
    const float a = data[0], b = data[1];
    data[0] = a + b;
    data[1] = a - b;
    for (std::int64_t k = 1; k <= m / 2; ++k)
    {
        const std::int64_t mirror = m - k;
        const Pair zk = LoadPair(data, k), zm = LoadPair(data, mirror);
        const Pair w = BinFactor(table, k);
        // S = ½(Z_k + conj Z_(M−k)), E = −i·W·½(Z_k − conj Z_(M−k)).
        const Pair s = {0.5f * (zk.re + zm.re), 0.5f * (zk.im - zm.im)};
        const Pair h = {0.5f * (zk.re - zm.re), 0.5f * (zk.im + zm.im)};
        const Pair p = {w.re * h.re - w.im * h.im, w.re * h.im + w.im * h.re};
        const Pair e = {p.im, -p.re};
        StorePair(data, k, {s.re + e.re, s.im + e.im});
        StorePair(data, mirror, {s.re - e.re, e.im - s.im});
    }
}

void MergeRealSpectrumCoarseFine(const float* src, float* dst, std::int64_t m, const float* table,
                                 bool packed)
{
    const float a = src[0], b = packed ? src[1] : src[2 * m];
    dst[0] = a + b;
    dst[1] = a - b;
    for (std::int64_t k = 1; k <= m / 2; ++k)
    {
        const std::int64_t mirror = m - k;
        const Pair xk = LoadPair(src, k), xm = LoadPair(src, mirror);
        const Pair w = BinFactor(table, k);
        // S = X_k + conj X_(M−k), E = i·conj(W)·(X_k − conj X_(M−k)).
        const Pair s = {xk.re + xm.re, xk.im - xm.im};
        const Pair d = {xk.re - xm.re, xk.im + xm.im};
        const Pair q = {w.re * d.re + w.im * d.im, w.re * d.im - w.im * d.re};
        const Pair e = {-q.im, q.re};
        StorePair(dst, k, {s.re + e.re, s.im + e.im});
        StorePair(dst, mirror, {s.re - e.re, e.im - s.im});
    }
}

void LargeRealFftForward(const float* src, float* dst, const RealFftSpec& fftRecord, float* work)
{
    const std::int64_t n = std::int64_t{1} << fftRecord.order;
    if (fftRecord.order == 18)
    {
        if (src == dst)
            BitReverseBlocksInPlace(dst, n / 2, fftRecord.bitReverseTable);
        else
            BitReverseBlocks(src, dst, n / 2, fftRecord.bitReverseTable);
        ComplexFftBitReversedForward(dst, n / 2, fftRecord.complexTwiddles, work, 1);
        if (fftRecord.scaleForward)
            ScaleInPlace(dst, static_cast<std::int32_t>(n), fftRecord.scale);
        SplitRealSpectrum(dst, n / 2, fftRecord.splitTwiddles);
        return;
    }
    LargeComplexFftForward(fftRecord, src, dst, fftRecord.order - 1, work);
    SplitRealSpectrumCoarseFine(dst, n / 2, fftRecord.splitTwiddles);
}

void LargeRealFftInverse(const float* src, float* dst, const RealFftSpec& fftRecord, float* work, bool packed)
{
    const std::int64_t n = std::int64_t{1} << fftRecord.order;
    if (fftRecord.order == 18)
    {
        MergeRealSpectrum(src, dst, n / 2, fftRecord.mergeTwiddles, packed);
        BitReverseBlocksInPlace(dst, n / 2, fftRecord.bitReverseTable);
        ComplexFftBitReversedInverse(dst, n / 2, fftRecord.complexTwiddles, work, 1);
        if (fftRecord.scaleInverse)
            ScaleInPlace(dst, static_cast<std::int32_t>(n), fftRecord.scale);
        return;
    }
    MergeRealSpectrumCoarseFine(src, dst, n / 2, fftRecord.mergeTwiddles, packed);
    LargeComplexFftInverse(fftRecord, dst, dst, fftRecord.order - 1, work);
}

} // namespace Corvane::SignalPrimitives::Baseline
