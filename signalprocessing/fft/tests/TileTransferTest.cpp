// The tile moves of the large-order transforms: the gathered order, the exact round trip, the split
// layout turned into pairs, plain copies for every mode but 1, and any alignment of the array.
#include "signalprocessing/fft/TileTransfer.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::GuardedBuffer;
using Testing::RandomFloats;

constexpr std::int64_t kStride = 1 << 13; // the rows of order 19: 2^(19 − 6) points
constexpr std::int64_t kRows = 64;
constexpr std::int32_t kColumns = 64;

// An array of 64 rows of the stride, whose tile starts at column 200, placed offset bytes past a
// 64-byte boundary.
struct Array
{
    explicit Array(std::size_t offset) : buffer(static_cast<std::size_t>(2 * kStride * kRows) * 4, offset)
    {
        const std::vector<float> values = RandomFloats(static_cast<std::size_t>(2 * kStride * kRows), 11);
        std::memcpy(buffer.Data(), values.data(), values.size() * 4);
    }
    float* Tile() { return buffer.Floats() + 2 * 200; }
    float* Point(std::int64_t i, std::int64_t j) { return Tile() + 2 * (i * kStride + j); }
    GuardedBuffer buffer;
};

TEST(TileTransfer, GatherThenScatterRestoresTheArrayAtEveryAlignment)
{
    for (std::size_t offset : {0, 8, 4})
    {
        Array array(offset);
        GuardedBuffer work(static_cast<std::size_t>(kRows * kColumns) * 8, 0);
        Baseline::GatherTile(array.Tile(), work.Floats(), kStride, kRows, kColumns);
        for (std::int64_t i : {0, 1, 63})
            for (std::int64_t j : {0, 7, 63})
                EXPECT_EQ(0, std::memcmp(work.Floats() + 2 * (64 * i + j), array.Point(i, j), 8))
                    << i << " " << j;
        Array aligned(0);
        GuardedBuffer alignedWork(work.Size(), 0);
        Baseline::GatherTile(aligned.Tile(), alignedWork.Floats(), kStride, kRows, kColumns);
        EXPECT_TRUE(work.SameBytes(alignedWork)) << offset;

        // Back into a fresh copy of the array whose tile was cleared, for modes 0, 2 and −1.
        for (std::int32_t mode : {0, 2, -1})
        {
            Array target(offset);
            for (std::int64_t i = 0; i < kRows; ++i)
                std::memset(target.Point(i, 0), 0, 8 * kColumns);
            Baseline::ScatterTile(target.Tile(), work.Floats(), kStride, kRows, kColumns, mode);
            EXPECT_TRUE(target.buffer.SameBytes(array.buffer)) << offset << " mode " << mode;
            EXPECT_TRUE(target.buffer.GuardsIntact());
        }
    }
}

TEST(TileTransfer, SplitLayoutScattersAsPairsAndPlanarRoundTrips)
{
    const std::int64_t stride = 96;
    const std::int32_t rows = 3, columns = 16;
    const std::vector<float> re = RandomFloats(static_cast<std::size_t>(stride * rows), 1);
    const std::vector<float> im = RandomFloats(static_cast<std::size_t>(stride * rows), 2);
    std::vector<float> work(static_cast<std::size_t>(2 * rows * columns));
    Baseline::GatherTilePlanar(re.data(), im.data(), work.data(), stride, rows, columns);
    // Per 8 points: reals 0–3, imaginaries 0–3, reals 4–7, imaginaries 4–7.
    EXPECT_EQ(re[4], work[8]);
    EXPECT_EQ(im[5], work[13]);
    EXPECT_EQ(re[stride + 15], work[2 * columns + 27]);

    std::vector<float> pairs(static_cast<std::size_t>(2 * stride * rows), -1.0f);
    Baseline::ScatterTile(pairs.data(), work.data(), stride, rows, columns, 1);
    for (std::int64_t i = 0; i < rows; ++i)
        for (std::int64_t k = 0; k < stride; ++k)
        {
            const auto at = static_cast<std::size_t>(i * stride + k);
            EXPECT_EQ(k < columns ? re[at] : -1.0f, pairs[2 * at]) << i << " " << k;
            EXPECT_EQ(k < columns ? im[at] : -1.0f, pairs[2 * at + 1]) << i << " " << k;
        }

    std::vector<float> re2(re.size(), 0.0f), im2(im.size(), 0.0f);
    Baseline::ScatterTilePlanar(re2.data(), im2.data(), work.data(), stride, rows, columns);
    for (std::int64_t i = 0; i < rows; ++i)
        for (std::int64_t k = 0; k < stride; ++k)
        {
            const auto at = static_cast<std::size_t>(i * stride + k);
            EXPECT_EQ(k < columns ? re[at] : 0.0f, re2[at]);
            EXPECT_EQ(k < columns ? im[at] : 0.0f, im2[at]);
        }
}

} // namespace
} // namespace Corvane::SignalPrimitives
