// The record's tables: the constant quarter wave, the sine table the kernels evaluate, the bit
// reversal, the complex FFT's stage twiddles and its pass plan, the split and merge factors, and the
// split plans of the large orders.
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/ComplexFft.h"
#include "signalprocessing/fft/RealFftSpec.h"
#include "signalprocessing/tests/TestBuffers.h"
#include "signalprocessing/trig/TrigTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::BitsOf;
using Testing::GuardedBuffer;

const double kPi = 3.14159265358979323846;

TEST(SineTable1024, HoldsTheCorrectlyRoundedQuarterWave)
{
    EXPECT_EQ(BitsOf(SineTable1024[0]), 0u);
    EXPECT_EQ(SineTable1024[128], 0.70710677f);
    EXPECT_EQ(SineTable1024[256], 1.0f);
    for (int k = 0; k <= 256; ++k)
        EXPECT_EQ(SineTable1024[k], static_cast<float>(std::sin(2 * kPi * k / 1024))) << k;
}

TEST(QuarterWaveLookup, ReadsEveryQuadrantWithTheSignsOfItsZeros)
{
    const struct
    {
        std::int64_t u;
        float sine;
        float cosine;
    } rows[] = {
        {0, 0.0f, 1.0f},
        {128, SineTable1024[128], SineTable1024[128]},
        {256, 1.0f, 0.0f},
        {512, 0.0f, -1.0f},
        {640, -SineTable1024[128], -SineTable1024[128]},
        {768, -1.0f, 0.0f},
        {1024 + 1, SineTable1024[1], SineTable1024[255]},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(BitsOf(QuarterWaveSin(SineTable1024, 10, r.u)), BitsOf(r.sine)) << r.u;
        EXPECT_EQ(BitsOf(QuarterWaveCos(SineTable1024, 10, r.u)), BitsOf(r.cosine)) << r.u;
    }
}

// Kernels that record the angles they are given and answer with the library's own.
struct AngleRecorder
{
    static inline float largest = 0.0f;
    static inline float smallest = 0.0f;
    static inline int sineCount = 0;
    static inline int cosineCount = 0;
    static void Note(const float* src, int len)
    {
        for (int i = 0; i < len; ++i)
            largest = std::max(largest, src[i]), smallest = std::min(smallest, src[i]);
    }
    static int Sine(const float* src, float* dst, int len)
    {
        Note(src, len);
        sineCount += len;
        return Baseline::VecSin32f(src, dst, len);
    }
    static int Cosine(const float* src, float* dst, int len)
    {
        Note(src, len);
        cosineCount += len;
        return Baseline::VecCos32f(src, dst, len);
    }
};

TEST(BuildSineTable, EvaluatesOnlyAnEighthOfATurnAndEndsExactlyAtZeroAndOne)
{
    for (int s = 11; s <= 17; ++s)
    {
        const std::size_t entries = (std::size_t{1} << s) / 4 + 1;
        GuardedBuffer table(4 * entries + 64, 0);
        AngleRecorder::largest = AngleRecorder::smallest = 0.0f;
        AngleRecorder::sineCount = AngleRecorder::cosineCount = 0;
        const std::uint8_t* end =
            BuildSineTable(s, table.Floats(), AngleRecorder::Sine, AngleRecorder::Cosine);
        EXPECT_EQ(end, RoundUp64(table.Floats() + entries)) << s;
        EXPECT_EQ(AngleRecorder::sineCount, (1 << s) / 8 + 1) << s;
        EXPECT_EQ(AngleRecorder::cosineCount, (1 << s) / 8) << s;
        EXPECT_GE(AngleRecorder::smallest, 0.0f) << s;
        EXPECT_LE(AngleRecorder::largest, static_cast<float>(kPi / 4)) << s;
        const float* t = table.Floats();
        EXPECT_EQ(BitsOf(t[0]), 0u) << s;
        EXPECT_EQ(t[entries - 1], 1.0f) << s;
        for (std::size_t k = 0; k < entries; ++k)
            ASSERT_NEAR(t[k], std::sin(2 * kPi * static_cast<double>(k) / std::ldexp(1.0, s)), 1.2e-7)
                << s << " " << k;
        EXPECT_TRUE(table.GuardsIntact()) << s;
    }
}

TEST(BuildBitReverseTable, HoldsTwiceTheReversedIndexesAndTheTerminator)
{
    const struct
    {
        int n;
        std::vector<std::int32_t> entries;
    } rows[] = {
        {2, {0, 0}},
        {4, {0, 4, 2, 6, 0}},
        {6, {0, 16, 8, 24, 4, 20, 12, 28, 2, 18, 10, 26, 6, 22, 14, 30, 0}},
    };
    for (const auto& r : rows)
    {
        GuardedBuffer memory(128, 0);
        auto* table = reinterpret_cast<std::int32_t*>(memory.Data());
        const std::uint8_t* end = BuildBitReverseTable(r.n, table);
        EXPECT_EQ(end, memory.Data() + 64 * ((4 * r.entries.size() + 63) / 64)) << r.n;
        EXPECT_EQ(std::vector<std::int32_t>(table, table + r.entries.size()), r.entries) << r.n;
        // Nothing between the terminator and the returned address.
        for (std::size_t b = 4 * r.entries.size(); b < 128; ++b)
            EXPECT_EQ(memory.Data()[b], GuardedBuffer::kCanary) << r.n << " " << b;
    }
    for (int n : {0, 1})
    {
        GuardedBuffer memory(16, 0);
        EXPECT_EQ(BuildBitReverseTable(n, reinterpret_cast<std::int32_t*>(memory.Data())), memory.Data());
        for (std::size_t b = 0; b < 16; ++b)
            EXPECT_EQ(memory.Data()[b], GuardedBuffer::kCanary);
    }
    // Longer tables: each entry is the reversal of its index, derived step by step.
    for (int n = 7; n <= 16; ++n)
    {
        std::vector<std::int32_t> table((std::size_t{1} << (n - 2)) + 1 + 16);
        BuildBitReverseTable(n, table.data());
        for (std::uint32_t i = 0; i < (1u << (n - 2)); ++i)
            ASSERT_EQ(table[i], static_cast<std::int32_t>(2 * ReverseBits(i, n - 2))) << n << " " << i;
        EXPECT_EQ(table[std::size_t{1} << (n - 2)], 0) << n;
    }
}

TEST(BuildComplexTwiddles, SixteenPointsHoldOneRadix4StageOfLength16)
{
    const float c = 0.70710677f, c8 = 0.9238795f, s8 = 0.38268343f;
    // Slots W^k, W^2k, W^3k for k = 0 … 3: four real parts, then four imaginary parts.
    const float expected[24] = {1,     c8, c,  s8, -0.0f, -s8, -c, -c8, 1,     c,   0,  -c,
                                -0.0f, -c, -1, -c, 1,     s8,  -c, -c8, -0.0f, -c8, -c, s8};
    GuardedBuffer memory(256, 0);
    const std::uint8_t* end = BuildComplexTwiddles(4, SineTable1024, 10, memory.Floats());
    EXPECT_EQ(end, memory.Data() + 128);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(BitsOf(memory.Floats()[i]), BitsOf(expected[i])) << i;
    for (std::size_t b = 96; b < 256; ++b)
        EXPECT_EQ(memory.Data()[b], GuardedBuffer::kCanary) << b;

    GuardedBuffer empty(64, 0);
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(BuildComplexTwiddles(n, SineTable1024, 10, empty.Floats()), empty.Data()) << n;
    for (std::size_t b = 0; b < 64; ++b)
        EXPECT_EQ(empty.Data()[b], GuardedBuffer::kCanary);
}

// The wider levels' records hold the same twiddles regrouped: in a pass of span L ≥ width, slot t of k
// sits at record k / width, slot t, position k mod width; the span-4 pass keeps its four-k record.
TEST(BuildComplexTwiddles, WideRecordsRegroupTheFourWideValues)
{
    for (const int width : {8, 16})
        for (const int n : {6, 8, 11})
        {
            const std::size_t floats = std::size_t{2} << n;
            GuardedBuffer narrow(4 * floats + 64, 0), wide(4 * floats + 64, 0);
            const std::uint8_t* narrowEnd = BuildComplexTwiddles(n, SineTable1024, 10, narrow.Floats());
            EXPECT_EQ(BuildComplexTwiddles(n, SineTable1024, 10, wide.Floats(), width) - wide.Data(),
                      narrowEnd - narrow.Data());
            FftPass plan[16];
            const int count = FftPassPlan(n, 2, plan);
            std::int64_t start = 0;
            for (int i = 0; i < count; ++i)
            {
                const int radix = plan[i].radix;
                const std::int64_t span = plan[i].span, block = span < width ? 4 : width;
                for (std::int64_t k = 0; k < span; ++k)
                    for (int slot = 1; slot < radix; ++slot)
                        for (int part = 0; part < 2; ++part)
                        {
                            const auto at = [&](std::int64_t b) {
                                return start + 2 * (radix - 1) * (k - k % b) + 2 * b * (slot - 1) + b * part +
                                       k % b;
                            };
                            ASSERT_EQ(BitsOf(wide.Floats()[at(block)]), BitsOf(narrow.Floats()[at(4)]))
                                << width << " " << n << " pass " << i << " k " << k << " slot " << slot;
                        }
                start += 2 * (radix - 1) * span;
            }
            EXPECT_EQ(start, static_cast<std::int64_t>(floats) - 8);
        }
}

TEST(FftPassPlan, RunsRadix4PassesUntilTheLevelsLeftAreAMultipleOfThree)
{
    const struct
    {
        int n;
        std::vector<std::pair<int, std::int64_t>> passes;
    } rows[] = {
        {4, {{4, 4}}},
        {5, {{8, 4}}},
        {6, {{4, 4}, {4, 16}}},
        {7, {{4, 4}, {8, 16}}},
        {8, {{8, 4}, {8, 32}}},
        {9, {{4, 4}, {4, 16}, {8, 64}}},
        {10, {{4, 4}, {8, 16}, {8, 128}}},
        {11, {{8, 4}, {8, 32}, {8, 256}}},
        {12, {{4, 4}, {4, 16}, {8, 64}, {8, 512}}},
        {13, {{4, 4}, {8, 16}, {8, 128}, {8, 1024}}},
        {14, {{8, 4}, {8, 32}, {8, 256}, {8, 2048}}},
        {15, {{4, 4}, {4, 16}, {8, 64}, {8, 512}, {8, 4096}}},
        {16, {{4, 4}, {8, 16}, {8, 128}, {8, 1024}, {8, 8192}}},
        {17, {{8, 4}, {8, 32}, {8, 256}, {8, 2048}, {8, 16384}}},
    };
    for (const auto& r : rows)
    {
        FftPass plan[16];
        const int count = FftPassPlan(r.n, 2, plan);
        std::vector<std::pair<int, std::int64_t>> passes;
        for (int i = 0; i < count; ++i)
            passes.emplace_back(plan[i].radix, plan[i].span);
        EXPECT_EQ(passes, r.passes) << "N = " << (1 << r.n);
    }
}

// The passes read the whole table in order: the cursor ends 8·(N − 4) bytes after its start.
TEST(FftPasses, ConsumeTheWholeTwiddleTable)
{
    for (int n = 4; n <= 17; ++n)
    {
        const std::int64_t points = std::int64_t{1} << n;
        std::vector<float> sine((std::size_t{1} << n) / 4 + 1 + 64);
        const float* source = SineTable1024;
        int s = 10;
        if (n > 10)
        {
            BuildSineTable(n, reinterpret_cast<float*>(RoundUp64(sine.data())), Baseline::VecSin32f,
                           Baseline::VecCos32f);
            source = reinterpret_cast<float*>(RoundUp64(sine.data()));
            s = n;
        }
        GuardedBuffer twiddles(static_cast<std::size_t>(8 * points), 0);
        BuildComplexTwiddles(n, source, s, twiddles.Floats());
        GuardedBuffer work(static_cast<std::size_t>(8 * points), 0);
        std::fill(work.Floats(), work.Floats() + 2 * points, 0.5f);
        const float* cursor =
            Baseline::FftPassesForward(work.Floats(), work.Floats(), points, twiddles.Floats());
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(cursor) - twiddles.Data(), 8 * (points - 4)) << n;
        std::fill(work.Floats(), work.Floats() + 2 * points, 0.5f);
        cursor = Baseline::FftPassesInverse(work.Floats(), work.Floats(), points, twiddles.Floats());
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(cursor) - twiddles.Data(), 8 * (points - 4)) << n;
        if (n == 6)
        {
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(cursor) - twiddles.Data(), 480);
        }
        if (n == 12)
        {
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(cursor) - twiddles.Data(), 32736);
        }
    }
}

TEST(BuildSplitAndMergeTwiddles, HoldTheFactorsOfOrderFiveInPairSwappedOrder)
{
    const int order[] = {2, 1, 4, 3, 6, 5, 8, 7};
    GuardedBuffer split(128, 0);
    GuardedBuffer merge(128, 0);
    EXPECT_EQ(BuildSplitTwiddles(5, SineTable1024, 10, split.Floats()), split.Data() + 64);
    EXPECT_EQ(BuildMergeTwiddles(5, SineTable1024, 10, merge.Floats()), merge.Data() + 64);
    for (int i = 0; i < 8; ++i)
    {
        const double t = 2 * kPi * order[i] / 32;
        // The cosine as the sine of the complement: exactly 0 at the quarter turn.
        const float c = static_cast<float>(std::sin(2 * kPi * (8 - order[i]) / 32));
        const float s = static_cast<float>(std::sin(t));
        EXPECT_EQ(BitsOf(split.Floats()[2 * i]), BitsOf(0.5f * c)) << order[i];
        EXPECT_EQ(BitsOf(split.Floats()[2 * i + 1]), BitsOf(static_cast<float>(0.5 - 0.5 * s))) << order[i];
        EXPECT_EQ(BitsOf(merge.Floats()[2 * i]), BitsOf(c)) << order[i];
        EXPECT_EQ(BitsOf(merge.Floats()[2 * i + 1]), BitsOf(-s)) << order[i];
    }
    // Bin 8, a quarter turn: (+0, 0).
    EXPECT_EQ(BitsOf(split.Floats()[12]), 0u);
    EXPECT_EQ(BitsOf(split.Floats()[13]), 0u);
    for (std::size_t b = 64; b < 128; ++b)
        EXPECT_EQ(split.Data()[b], GuardedBuffer::kCanary) << b;
}

TEST(FftSplitPlan, SplitsEachLargeOrderDownToItsBlockOrder)
{
    const struct
    {
        int m;
        std::vector<int> plan;
    } rows[] = {
        {17, {17}},     {18, {18, 14}},     {19, {19, 15}},     {20, {20, 12}},
        {21, {21, 13}}, {22, {22, 14}},     {23, {23, 15}},     {24, {24, 16}},
        {25, {25, 17}}, {26, {26, 18, 14}}, {27, {27, 19, 15}}, {28, {28, 20, 12}},
    };
    for (const auto& r : rows)
    {
        int plan[4] = {};
        const int count = FftSplitPlan(r.m, plan);
        EXPECT_EQ(std::vector<int>(plan, plan + count), r.plan) << r.m;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
