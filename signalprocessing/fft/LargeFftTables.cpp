#include "signalprocessing/fft/LargeFftTables.h"

#include "signalprocessing/fft/FftTables.h"

#include <algorithm>

namespace Corvane::SignalPrimitives
{
namespace
{

std::int64_t Pow2(int bits)
{
    return std::int64_t{1} << bits;
}

// W_length^t into re and im, read from the quarter-wave table of order s.
void StoreTwiddle(const float* sine, int s, std::int64_t t, int lengthBits, float* re, float* im)
{
    const std::int64_t u = (t << (s - lengthBits)) & (Pow2(s) - 1);
    *re = QuarterWaveCos(sine, s, u);
    *im = -QuarterWaveSin(sine, s, u);
}

// The pass twiddles of one level: per column group, per pass, per sub-block, per run of four columns,
// the slots, each as four real parts and four imaginary parts. The final radix-4 pass keeps slots 1
// and 2 of the first half of its sub-blocks.
void WriteLevelTwiddles(float* out, int level, int inner, const float* sine, int s)
{
    const std::int64_t d = Pow2(inner);
    for (std::int64_t f = 0; f < d; f += 64)
    {
        int done = inner;
        while (done < level)
        {
            const int left = level - done;
            const bool last = left == 2;
            const int radixBits = left == 2 || left == 4 || left == 6 ? 2 : 3;
            const int lengthBits = done + radixBits;
            const std::int64_t subBlocks = Pow2(done - inner);
            const std::int64_t stored = last ? subBlocks / 2 : subBlocks;
            const int slots = last ? 2 : (1 << radixBits) - 1;
            for (std::int64_t sub = 0; sub < stored; ++sub)
                for (std::int64_t c = f; c < f + 64; c += 4)
                    for (int t = 1; t <= slots; ++t, out += 8)
                        for (int k = 0; k < 4; ++k)
                            StoreTwiddle(sine, s, t * (sub * d + c + k), lengthBits, out + k, out + 4 + k);
            done += radixBits;
        }
    }
}

} // namespace

LargeFftSizes LargeRealFftSizes(int order)
{
    const int m = order - 1;
    int plan[4];
    const int levels = FftSplitPlan(m, plan) - 1;
    const int innermost = plan[levels];
    std::int64_t tables = 8 * Pow2(innermost) + 64;
    std::int64_t work = std::max<std::int64_t>(8 * Pow2(innermost), m >= 19 ? 65536 : 0);
    for (int i = 0; i < levels; ++i)
    {
        tables += 4 * Pow2(plan[i]);
        work = std::max(work, 8 * Pow2(FftSplitTable[plan[i] - kFftSplitFirstOrder].blockBits));
    }
    tables += m == 18 ? Pow2(m) + 64 : Pow2(m - 10) + 4160;
    const std::int64_t n = Pow2(order);
    return {256 + 2 * (n / 512 + 8192) + tables, n + 128, work + 64};
}

std::uint8_t* BuildPassTwiddles(RealFftSpec& record, int level, const float* sine, int s, int depth,
                                std::uint8_t* destination)
{
    const FftSplitRow& row = FftSplitTable[level - kFftSplitFirstOrder];
    const int inner = level - row.outerBits;
    std::uint8_t* position = nullptr;
    std::int64_t innerNeed = 0;
    if (inner <= 17)
    {
        record.complexTwiddles = reinterpret_cast<float*>(destination);
        position = BuildComplexTwiddles(inner, sine, s, record.complexTwiddles);
        innerNeed = 8 * Pow2(inner);
    }
    else
    {
        position = BuildPassTwiddles(record, inner, sine, s, depth + 1, destination);
        innerNeed = record.workSize;
    }
    record.passTwiddles[depth] = reinterpret_cast<float*>(position);
    WriteLevelTwiddles(record.passTwiddles[depth], level, inner, sine, s);
    record.workSize = static_cast<std::int32_t>(std::max(8 * Pow2(row.blockBits), innerNeed));
    return position + 4 * Pow2(level);
}

std::uint8_t* BuildLargeFftTables(RealFftSpec& record, int m, const float* sine, int s)
{
    std::uint8_t* next = m == 18 ? BuildBitReverseTable(m, record.bitReverseTable)
                                 : BuildTiledBitReverseTable(m, 6, record.bitReverseTable);
    next = BuildPassTwiddles(record, m, sine, s, 0, next);
    if (m >= 19)
        record.workSize = std::max(record.workSize, std::int32_t{65536});
    return next;
}

std::uint8_t* BuildCoarseFineTwiddles(int order, const float* sine, int s, float* destination)
{
    const int lengthBits = order;
    for (int k = 1; k <= kFineFactors; ++k)
    {
        float* pair = destination + 2 * SplitTablePosition(k);
        StoreTwiddle(sine, s, k, lengthBits, pair, pair + 1);
    }
    float* coarse = destination + 2 * kFineFactors;
    const std::int64_t coarseCount = Pow2(order) / 4096;
    for (std::int64_t c = 0; c < coarseCount; ++c)
        StoreTwiddle(sine, s, kFineFactors * c, lengthBits, coarse + 2 * c, coarse + 2 * c + 1);
    return RoundUp64(coarse + 2 * coarseCount);
}

} // namespace Corvane::SignalPrimitives
