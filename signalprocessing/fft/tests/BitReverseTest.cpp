// The bit-reversal kernels and their tables: the worked orders of the smallest sizes, the exact
// permutation of large arrays by both walks of the copy, in place, and at every float alignment.
#include "signalprocessing/fft/BitReverse.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::GuardedBuffer;

std::uint32_t Reverse(std::uint32_t value, int bits)
{
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((value >> i) & 1u) << (bits - 1 - i);
    return r;
}

int Log2(std::int64_t n)
{
    int m = 0;
    while ((std::int64_t{1} << m) < n)
        ++m;
    return m;
}

// Complex element i holds (i, i + 0.5): every element is told apart, exactly.
class Elements
{
public:
    Elements(std::int64_t n, std::size_t offsetBytes)
        : m_buffer(static_cast<std::size_t>(n) * 8, offsetBytes), m_n(n)
    {
        for (std::int64_t i = 0; i < n; ++i)
        {
            Data()[2 * i] = static_cast<float>(i);
            Data()[2 * i + 1] = static_cast<float>(i) + 0.5f;
        }
    }
    float* Data() { return m_buffer.Floats(); }
    // The element index each position holds.
    std::vector<std::int64_t> Order()
    {
        std::vector<std::int64_t> order(static_cast<std::size_t>(m_n));
        for (std::int64_t p = 0; p < m_n; ++p)
        {
            order[static_cast<std::size_t>(p)] = static_cast<std::int64_t>(Data()[2 * p]);
            EXPECT_EQ(Data()[2 * p] + 0.5f, Data()[2 * p + 1]) << p;
        }
        return order;
    }
    bool GuardsIntact() const { return m_buffer.GuardsIntact(); }

private:
    GuardedBuffer m_buffer;
    std::int64_t m_n;
};

std::vector<std::int64_t> Reversed(std::int64_t n)
{
    std::vector<std::int64_t> order(static_cast<std::size_t>(n));
    for (std::int64_t p = 0; p < n; ++p)
        order[static_cast<std::size_t>(p)] = Reverse(static_cast<std::uint32_t>(p), Log2(n));
    return order;
}

std::vector<std::int32_t> IndexTable(std::int64_t n)
{
    std::vector<std::int32_t> table(static_cast<std::size_t>(n / 4 + 1 + 16));
    BuildBitReverseTable(Log2(n), table.data());
    return table;
}

std::vector<std::int32_t> SwapList(int b)
{
    std::vector<std::int32_t> list((std::size_t{1} << (b < 2 ? 0 : b - 2)) + 1 + 16, -1);
    BuildBitReversePairs(b, list.data());
    return list;
}

TEST(BitReverseBlocks, WorkedOrdersOfTheSmallestSizes)
{
    Elements sixteen(16, 0);
    Baseline::BitReverseBlocksInPlace(sixteen.Data(), 16, IndexTable(16).data());
    EXPECT_EQ((std::vector<std::int64_t>{0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}),
              sixteen.Order());
    Elements eight(8, 0);
    Baseline::BitReverseBlocksInPlace(eight.Data(), 8, nullptr); // the table is not read
    EXPECT_EQ((std::vector<std::int64_t>{0, 4, 2, 6, 1, 5, 3, 7}), eight.Order());
    Elements source(8, 4), destination(8, 0);
    Baseline::BitReverseBlocks(source.Data(), destination.Data(), 8, nullptr);
    EXPECT_EQ((std::vector<std::int64_t>{0, 4, 2, 6, 1, 5, 3, 7}), destination.Order());
}

TEST(BitReversePairs, ListsPairsThenSelfReversedIndexes)
{
    const std::vector<std::int32_t> five = SwapList(5);
    EXPECT_EQ((std::vector<std::int32_t>{4, 16, 12, 24, 0, 28, 20, 8, 0}),
              std::vector<std::int32_t>(five.begin(), five.begin() + 9));
    const std::vector<std::int32_t> four = SwapList(4);
    EXPECT_EQ((std::vector<std::int32_t>{4, 8, 0, 12, 0}),
              std::vector<std::int32_t>(four.begin(), four.begin() + 5));
    EXPECT_EQ(-1, five[9]);
    // b = 12, the list of one 64 × 64 tile, behind the 2^(m − 12) tile partners of order 19.
    std::vector<std::int32_t> tiled(128 + 1025 + 16);
    BuildTiledBitReverseTable(19, 6, tiled.data());
    EXPECT_EQ(0, tiled[0]);
    EXPECT_EQ(64 * 64, tiled[1]);
    EXPECT_EQ(64 * 0x7f, tiled[127]);
    const std::vector<std::int32_t> tile = SwapList(12);
    EXPECT_TRUE(std::equal(tile.begin(), tile.begin() + 1025, tiled.begin() + 128));
}

TEST(BitReverseSwaps, SmallSizesAndTheTileSize)
{
    Elements four(4, 0);
    Baseline::BitReverseSwapsInPlace(four.Data(), 4, SwapList(2).data());
    EXPECT_EQ((std::vector<std::int64_t>{0, 2, 1, 3}), four.Order());
    for (std::int64_t n : {1, 2})
    {
        Elements tiny(n, 0);
        Baseline::BitReverseSwapsInPlace(tiny.Data(), n, nullptr);
        EXPECT_EQ(Reversed(n), tiny.Order()) << n;
    }
    for (int b : {3, 5, 8, 12})
    {
        const std::int64_t n = std::int64_t{1} << b;
        Elements data(n, 0);
        Baseline::BitReverseSwapsInPlace(data.Data(), n, SwapList(b).data());
        EXPECT_EQ(Reversed(n), data.Order()) << n;
    }
}

TEST(BitReverse, EveryKernelGivesTheSameBytesAtEveryFloatAlignmentAndUndoesItself)
{
    for (std::int64_t n : {16, 64, 1024, 4096})
    {
        const std::vector<std::int32_t> table = IndexTable(n), pairs = SwapList(Log2(n));
        for (std::size_t offset : {0, 4, 8, 12})
        {
            Elements blocks(n, offset), swaps(n, offset), source(n, 12 - offset), copy(n, offset);
            Baseline::BitReverseBlocksInPlace(blocks.Data(), n, table.data());
            Baseline::BitReverseSwapsInPlace(swaps.Data(), n, pairs.data());
            Baseline::BitReverseBlocks(source.Data(), copy.Data(), n, table.data());
            EXPECT_EQ(Reversed(n), blocks.Order()) << n << " +" << offset;
            EXPECT_EQ(Reversed(n), swaps.Order()) << n << " +" << offset;
            EXPECT_EQ(Reversed(n), copy.Order()) << n << " +" << offset;
            EXPECT_TRUE(blocks.GuardsIntact() && swaps.GuardsIntact() && copy.GuardsIntact());
            Baseline::BitReverseBlocksInPlace(blocks.Data(), n, table.data());
            Baseline::BitReverseSwapsInPlace(swaps.Data(), n, pairs.data());
            EXPECT_EQ(Elements(n, 0).Order(), blocks.Order());
            EXPECT_EQ(Elements(n, 0).Order(), swaps.Order());
        }
    }
}

TEST(BitReverseBlocks, ScatterAndGatherWalksGiveTheExactOrderAndKeepTheSource)
{
    for (std::int64_t n : {65536, 131072})
    {
        Elements source(n, 0), destination(n, 8);
        Baseline::BitReverseBlocks(source.Data(), destination.Data(), n, IndexTable(n).data());
        EXPECT_EQ(Reversed(n), destination.Order()) << n;
        EXPECT_EQ(Elements(n, 0).Order(), source.Order()) << n;
        EXPECT_TRUE(destination.GuardsIntact());
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
