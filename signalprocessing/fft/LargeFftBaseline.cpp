// The complex FFT of the large orders at level 0 (SSE2): tiled bit reversal, block FFTs of the rows
// on the transform for bit-reversed input, and the outer passes on gathered column groups, four points
// of the blocked split layout per vector.
#include "signalprocessing/fft/LargeFft.h"

#include "signalprocessing/Baseline.h"
#include "signalprocessing/fft/BitReverse.h"
#include "signalprocessing/fft/BitReversedFft.h"
#include "signalprocessing/fft/Sse2Complex.h"
#include "signalprocessing/fft/TileTransfer.h"

#include <xmmintrin.h>

namespace Corvane::SignalPrimitives::Baseline
{
namespace
{

// √½ of the large-order passes, correctly rounded.
constexpr float kRootHalf = 0.70710677f;
constexpr int kTileSide = 64;
constexpr std::int64_t kTilePoints = kTileSide * kTileSide;
constexpr std::int32_t kCopyChunkBytes = 33554432;
constexpr int kLargestBlockOrder = 17;

template <bool Inverse> struct LargeFft
{
    static Cx4 Twiddled(const float* p, const float* twiddle)
    {
        return Mul<Inverse>(LoadBlock(p), LoadBlock(twiddle));
    }

    // Radix 4 over groups of 4·o points; the record of each four positions holds slots 1, 2, 3, and
    // slot j weights the leg whose 2-bit index reversed is j. The same records serve every group.
    static const float* Radix4Pass(float* block, std::int64_t points, std::int64_t o, const float* twiddles)
    {
        for (std::int64_t g = 0; g < points; g += 4 * o)
            for (std::int64_t q = 0; q < o; q += 4)
            {
                const float* record = twiddles + 6 * q;
                float* p = block + 2 * (g + q);
                const Cx4 a = LoadBlock(p);
                const Cx4 b = Twiddled(p + 2 * o, record + 8);
                const Cx4 c = Twiddled(p + 4 * o, record);
                const Cx4 e = Twiddled(p + 6 * o, record + 16);
                const Cx4 u = a + b, v = a - b, sum = c + e, diff = c - e;
                StoreBlock(p, u + sum);
                StoreBlock(p + 4 * o, u - sum);
                StoreBlock(p + 2 * o, RotateMinusI<Inverse>(v, diff));
                StoreBlock(p + 6 * o, RotatePlusI<Inverse>(v, diff));
            }
        return twiddles + 6 * o;
    }

    // Radix 8 over groups of 8·o points: legs 1 … 7 weighted by slots 4, 2, 6, 1, 5, 3, 7.
    static const float* Radix8Pass(float* block, std::int64_t points, std::int64_t o, const float* twiddles)
    {
        static const int kSlot[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        for (std::int64_t g = 0; g < points; g += 8 * o)
            for (std::int64_t q = 0; q < o; q += 4)
            {
                const float* record = twiddles + 14 * q;
                float* p = block + 2 * (g + q);
                Cx4 t[8];
                t[0] = LoadBlock(p);
                for (int leg = 1; leg < 8; ++leg)
                    t[leg] = Twiddled(p + 2 * leg * o, record + 8 * (kSlot[leg] - 1));
                const Cx4 S01 = t[0] + t[1], D01 = t[0] - t[1], S23 = t[2] + t[3], D23 = t[2] - t[3];
                const Cx4 S45 = t[4] + t[5], D45 = t[4] - t[5], S67 = t[6] + t[7], D67 = t[6] - t[7];
                const Cx4 A = S01 + S23, B = S01 - S23, C = S45 + S67, D = S45 - S67;
                const Cx4 P = RotateMinusI<Inverse>(D01, D23), Q = RotatePlusI<Inverse>(D01, D23);
                const Cx4 E = Scaled(RotateMinusI<Inverse>(D45, D67), _mm_set1_ps(kRootHalf));
                const Cx4 F = Scaled(RotatePlusI<Inverse>(D45, D67), _mm_set1_ps(-kRootHalf));
                // E·(1 − i) and F·(1 + i) forward; the other way round inverse.
                const Cx4 Y = RotateMinusI<Inverse>(E, E);
                const Cx4 Z = RotatePlusI<Inverse>(F, F);
                StoreBlock(p, A + C);
                StoreBlock(p + 8 * o, A - C);
                StoreBlock(p + 4 * o, RotateMinusI<Inverse>(B, D));
                StoreBlock(p + 12 * o, RotatePlusI<Inverse>(B, D));
                StoreBlock(p + 2 * o, P + Y);
                StoreBlock(p + 10 * o, P - Y);
                StoreBlock(p + 6 * o, Q + Z);
                StoreBlock(p + 14 * o, Q - Z);
            }
        return twiddles + 14 * o;
    }

    // Two radix-2 stages on the legs of position q with T1 = W^(2p) and T2 = W^p.
    static void FinalButterfly(float* p, std::int64_t o, Cx4 t1, Cx4 t2)
    {
        const Cx4 x = Mul<Inverse>(LoadBlock(p + 2 * o), t1);
        const Cx4 y = Mul<Inverse>(LoadBlock(p + 6 * o), t1);
        const Cx4 leg0 = LoadBlock(p), leg2 = LoadBlock(p + 4 * o);
        const Cx4 A = leg0 + x, B = leg0 - x, C = leg2 + y, D = leg2 - y;
        const Cx4 z = Mul<Inverse>(C, t2), w = Mul<Inverse>(D, t2);
        StoreBlock(p, A + z);
        StoreBlock(p + 4 * o, A - z);
        StoreBlock(p + 2 * o, RotateMinusI<Inverse>(B, w));
        StoreBlock(p + 6 * o, RotatePlusI<Inverse>(B, w));
    }

    // The last radix-4 pass, one group of 4·o points. Its records hold T2 and T1 for the first half of
    // the positions; the second half turns them: −i·T1 and T2·√½·(1 − i) (conjugated on use inverse).
    static const float* FinalRadix4(float* block, std::int64_t o, const float* twiddles)
    {
        const __m128 r = _mm_set1_ps(kRootHalf);
        const __m128 negative = _mm_set1_ps(-0.0f);
        for (std::int64_t q = 0; q < o / 2; q += 4)
        {
            const float* record = twiddles + 4 * q;
            const Cx4 t2 = LoadBlock(record), t1 = LoadBlock(record + 8);
            FinalButterfly(block + 2 * q, o, t1, t2);
            const Cx4 t1Turned = {t1.im, _mm_xor_ps(t1.re, negative)};
            const Cx4 t2Turned = {_mm_mul_ps(_mm_add_ps(t2.re, t2.im), r),
                                  _mm_mul_ps(_mm_sub_ps(t2.im, t2.re), r)};
            FinalButterfly(block + 2 * (q + o / 2), o, t1Turned, t2Turned);
        }
        return twiddles + 2 * o;
    }

    // The outer passes of one level: each group of 64 columns of the n = 2^count rows gathered into the
    // work buffer, passed, and written back (as interleaved pairs at the top level).
    static void OuterPasses(float* rows, int count, std::int64_t d, float* work, const float* twiddles,
                            bool interleave)
    {
        const std::int64_t n = std::int64_t{1} << count;
        const std::int64_t points = n * kTileSide;
        for (std::int64_t f = 0; f < d; f += kTileSide)
        {
            GatherTile(rows + 2 * f, work, d, n, kTileSide);
            std::int64_t o = kTileSide, groups = n;
            for (int done = 0; done < count;)
            {
                const int left = count - done;
                if (left == 2 || left == 4 || left == 6)
                {
                    groups /= 4;
                    twiddles =
                        groups == 1 ? FinalRadix4(work, o, twiddles) : Radix4Pass(work, points, o, twiddles);
                    o *= 4;
                    done += 2;
                }
                else
                {
                    groups /= 8;
                    twiddles = Radix8Pass(work, points, o, twiddles);
                    o *= 8;
                    done += 3;
                }
            }
            ScatterTile(rows + 2 * f, work, d, n, kTileSide, interleave ? 1 : 0);
        }
    }

    static void BlockFft(float* data, std::int64_t n, const float* twiddles, float* work)
    {
        if (Inverse)
            ComplexFftBitReversedInverse(data, n, twiddles, work, 0);
        else
            ComplexFftBitReversedForward(data, n, twiddles, work, 0);
    }

    // One level on bit-reversed data of 2^m points: its rows (block FFTs, scaled, or the level below),
    // then its outer passes. Below the top level the result stays in the blocked split layout.
    static void LargeComplexFftLevel(const RealFftSpec& fftRecord, float* data, int m, int depth, float* work)
    {
        const int count = FftSplitTable[m - kFftSplitFirstOrder].outerBits;
        const int inner = m - count;
        const std::int64_t d = std::int64_t{1} << inner;
        const bool scaled = Inverse ? fftRecord.scaleInverse != 0 : fftRecord.scaleForward != 0;
        for (std::int64_t r = 0; r < (std::int64_t{1} << count); ++r)
        {
            float* row = data + 2 * r * d;
            if (inner > kLargestBlockOrder)
            {
                LargeComplexFftLevel(fftRecord, row, inner, depth + 1, work);
                continue;
            }
            BlockFft(row, d, fftRecord.complexTwiddles, work);
            if (scaled)
                ScaleInPlace(row, static_cast<std::int32_t>(2 * d), fftRecord.scale);
        }
        OuterPasses(data, count, d, work, fftRecord.passTwiddles[depth], depth == 0);
    }
};

// Tile c (64 rows of 64 points at a stride of M/64 from point 64·c) into a work tile, bit-reversed
// within itself by the swap list.
void LoadTile(const float* array, std::int64_t offset, std::int64_t stride, float* tile,
              const std::int32_t* pairs)
{
    GatherTile(array + 2 * offset, tile, stride, kTileSide, kTileSide);
    BitReverseSwapsInPlace(tile, kTilePoints, pairs);
}

void StoreTile(float* array, std::int64_t offset, std::int64_t stride, const float* tile)
{
    ScatterTile(array + 2 * offset, tile, stride, kTileSide, kTileSide, 0);
}

// dst ← src in bit-reversed order of its 2^m points.
void BitReverse(const RealFftSpec& fftRecord, const float* src, float* dst, int m, float* work)
{
    const std::int64_t points = std::int64_t{1} << m;
    const std::int32_t* table = fftRecord.bitReverseTable;
    if (m == 18)
    {
        if (src == dst)
            BitReverseBlocksInPlace(dst, points, table);
        else
            BitReverseBlocks(src, dst, points, table);
        return;
    }
    if (src != dst && m >= 22)
    {
        // Long arrays are copied first and permuted in place: the tiles then stay within one array.
        const auto* from = reinterpret_cast<const std::uint8_t*>(src);
        auto* to = reinterpret_cast<std::uint8_t*>(dst);
        for (std::int64_t done = 0; done < 8 * points; done += kCopyChunkBytes)
            CopyBytes(from + done, to + done, kCopyChunkBytes);
        src = dst;
    }
    const std::int64_t tiles = std::int64_t{1} << (m - 12);
    const std::int64_t stride = points / kTileSide;
    const std::int32_t* pairs = table + tiles;
    float* tileA = work;
    float* tileB = work + 2 * kTilePoints;
    for (std::int64_t c = 0; c < tiles; ++c)
    {
        const std::int64_t own = kTileSide * c;
        const std::int64_t partner = table[c];
        if (src != dst)
        {
            LoadTile(src, partner, stride, tileA, pairs);
            StoreTile(dst, own, stride, tileA);
        }
        else if (own < partner)
        {
            LoadTile(dst, own, stride, tileA, pairs);
            LoadTile(dst, partner, stride, tileB, pairs);
            StoreTile(dst, partner, stride, tileA);
            StoreTile(dst, own, stride, tileB);
        }
        else if (own == partner)
        {
            LoadTile(dst, own, stride, tileA, pairs);
            StoreTile(dst, own, stride, tileA);
        }
    }
}

} // namespace

void LargeComplexFftForward(const RealFftSpec& fftRecord, const float* src, float* dst, int m, float* work)
{
    BitReverse(fftRecord, src, dst, m, work);
    LargeFft<false>::LargeComplexFftLevel(fftRecord, dst, m, 0, work);
}

void LargeComplexFftInverse(const RealFftSpec& fftRecord, const float* src, float* dst, int m, float* work)
{
    BitReverse(fftRecord, src, dst, m, work);
    LargeFft<true>::LargeComplexFftLevel(fftRecord, dst, m, 0, work);
}

} // namespace Corvane::SignalPrimitives::Baseline
