// The real FFT's transforms: the worked values of the smallest orders, what the inverse reads of a
// pairs spectrum, the packed and pairs layouts side by side, and at levels 0 to 2 the scalar model's
// bits for every order, flag, layout and alignment, in place and out of place.
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/fft/FftScalarModel.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/TrigTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::FftSetup;
using Testing::FirstDifference;
using Testing::GuardedBuffer;
using Testing::PairsFloats;
using Testing::RandomFloats;
using Testing::SameBits;
using Testing::SineSource;

class RealFftAtLevel : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        level = LevelOperations::ForLevel(GetParam());
    }

    const LevelOperations* level = nullptr;
};

TEST_P(RealFftAtLevel, SmallestOrdersGiveTheWorkedValues)
{
    FftSetup zero(*level, 0, 8);
    FftSetup one(*level, 1, 8);
    FftSetup scaled(*level, 0, 1);
    ASSERT_TRUE(zero.Ready() && one.Ready() && scaled.Ready());
    float x0[1] = {5}, pairs0[2] = {-1, -1};
    ASSERT_EQ(level->realFftForward(x0, pairs0, zero.record, nullptr), 0);
    EXPECT_EQ(std::vector<float>(pairs0, pairs0 + 2), (std::vector<float>{5, 0}));
    ASSERT_EQ(level->realFftForward(x0, pairs0, scaled.record, nullptr), 0);
    EXPECT_EQ(std::vector<float>(pairs0, pairs0 + 2), (std::vector<float>{5, 0}));

    float x1[2] = {1, 2}, pairs1[4] = {-1, -1, -1, -1};
    ASSERT_EQ(level->realFftForward(x1, pairs1, one.record, nullptr), 0);
    EXPECT_EQ(std::vector<float>(pairs1, pairs1 + 4), (std::vector<float>{3, 0, -1, 0}));
    float spectrum[4] = {7, 123, 3, -55}, y1[2];
    ASSERT_EQ(level->realFftInverse(spectrum, y1, one.record, nullptr), 0);
    EXPECT_EQ(std::vector<float>(y1, y1 + 2), (std::vector<float>{10, 4}));
    ASSERT_EQ(level->realFftInverseInPlace(spectrum, one.record, nullptr), 0);
    EXPECT_EQ(std::vector<float>(spectrum, spectrum + 2), (std::vector<float>{10, 4}));
}

// Floats 1 and N + 1 are the imaginary parts of bins 0 and N/2: the inverse never reads them.
TEST_P(RealFftAtLevel, InverseIgnoresTheImaginaryPartsOfBinsZeroAndHalf)
{
    for (int order = 0; order <= 17; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        FftSetup setup(*level, order, 2);
        ASSERT_TRUE(setup.Ready());
        std::vector<float> spectrum = RandomFloats(n + 2, static_cast<std::uint32_t>(order));
        std::vector<float> a(n), b(n);
        spectrum[1] = 0.0f;
        spectrum[n + 1] = 0.0f;
        ASSERT_EQ(level->realFftInverse(spectrum.data(), a.data(), setup.record, setup.Work()), 0);
        spectrum[1] = std::numeric_limits<float>::quiet_NaN();
        spectrum[n + 1] = std::numeric_limits<float>::infinity();
        ASSERT_EQ(level->realFftInverse(spectrum.data(), b.data(), setup.record, setup.Work()), 0);
        EXPECT_TRUE(SameBits(a.data(), b.data(), n)) << order;
    }
}

TEST_P(RealFftAtLevel, InPlaceForwardWritesThePairsLayoutAndNoMore)
{
    for (int order : {0, 3, 5, 9})
    {
        const std::size_t n = std::size_t{1} << order;
        FftSetup setup(*level, order, 8);
        ASSERT_TRUE(setup.Ready());
        const std::size_t count = PairsFloats(n);
        GuardedBuffer buffer(4 * count, 0);
        const std::vector<float> x = RandomFloats(n, 3);
        std::copy(x.begin(), x.end(), buffer.Floats());
        std::vector<float> expected(count);
        ASSERT_EQ(level->realFftForward(x.data(), expected.data(), setup.record, setup.Work()), 0);
        ASSERT_EQ(level->realFftForwardInPlace(buffer.Floats(), setup.record, setup.Work()), 0);
        EXPECT_TRUE(SameBits(buffer.Floats(), expected.data(), count)) << order;
        EXPECT_EQ(buffer.Floats()[count - 1], 0.0f);
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

// A level's own arithmetic may differ from the model's in rounding, never between its paths: in place
// and out of place, at every alignment, through a destination that holds the passes or the work
// buffer, forward and inverse give one set of bits.
TEST_P(RealFftAtLevel, EveryPathGivesTheSameBits)
{
    for (int order : {7, 8, 9, 10, 13, 16})
    {
        const std::size_t n = std::size_t{1} << order;
        const std::size_t count = PairsFloats(n);
        FftSetup setup(*level, order, 4);
        ASSERT_TRUE(setup.Ready());
        const std::vector<float> x = RandomFloats(n, 11);
        std::vector<float> spectrum(count), signal(n);
        ASSERT_EQ(level->realFftForward(x.data(), spectrum.data(), setup.record, setup.Work()), 0);
        ASSERT_EQ(level->realFftInverse(spectrum.data(), signal.data(), setup.record, setup.Work()), 0);
        for (std::size_t offset = 0; offset < 16; offset += 4)
        {
            GuardedBuffer src(4 * n, (offset + 4) % 16);
            std::copy(x.begin(), x.end(), src.Floats());
            GuardedBuffer dst(4 * count, offset);
            ASSERT_EQ(level->realFftForward(src.Floats(), dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(dst.Floats(), spectrum.data(), count))
                << order << " forward, offset " << offset;
            GuardedBuffer back(4 * n, offset);
            ASSERT_EQ(level->realFftInverse(dst.Floats(), back.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(back.Floats(), signal.data(), n)) << order << " inverse, offset " << offset;
            std::copy(x.begin(), x.end(), dst.Floats());
            ASSERT_EQ(level->realFftForwardInPlace(dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(dst.Floats(), spectrum.data(), count))
                << order << " in place, offset " << offset;
            ASSERT_EQ(level->realFftInverseInPlace(dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(dst.Floats(), signal.data(), n))
                << order << " inverse in place, offset " << offset;
            EXPECT_TRUE(src.GuardsIntact() && dst.GuardsIntact() && back.GuardsIntact() &&
                        setup.WorkBuffer().GuardsIntact());
        }
    }
}

std::string LevelName(const testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, RealFftAtLevel, testing::Range(0, 5), LevelName);

// Levels 0 to 2: the model's bits, every order, flag and direction, out of place with both arrays at
// 0, 4, 8 and 12 bytes past a 16-byte boundary and in place at each; nothing written past the output.
class RealFftBitExact : public RealFftAtLevel
{
};

TEST_P(RealFftBitExact, GivesTheScalarModelsBits)
{
    for (int order = 0; order <= 17; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        int s = 0;
        const std::vector<float> sine = SineSource(order, &s);
        for (int flag : {1, 2, 4, 8})
        {
            FftSetup setup(*level, order, flag);
            ASSERT_TRUE(setup.Ready());
            const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(order * 8 + flag));
            const std::size_t pairs = PairsFloats(n);
            std::vector<float> spectrum(pairs), signal(n);
            ScalarModel::RealFftForward(order, flag, false, x.data(), spectrum.data(), sine.data(), s);
            ScalarModel::RealFftInverse(order, flag, false, spectrum.data(), signal.data(), sine.data(), s);
            const std::size_t step = order <= 12 ? 4 : 12;
            for (std::size_t offset = 0; offset < 16; offset += step)
            {
                GuardedBuffer src(4 * n, offset), dst(4 * pairs, (offset + 4) % 16), back(4 * n, offset);
                std::copy(x.begin(), x.end(), src.Floats());
                ASSERT_EQ(level->realFftForward(src.Floats(), dst.Floats(), setup.record, setup.Work()), 0);
                ASSERT_TRUE(SameBits(dst.Floats(), spectrum.data(), pairs))
                    << "forward, order " << order << " flag " << flag << " offset " << offset << ": float "
                    << FirstDifference(dst.Floats(), spectrum.data(), pairs);
                ASSERT_TRUE(SameBits(src.Floats(), x.data(), n));
                ASSERT_EQ(level->realFftInverse(dst.Floats(), back.Floats(), setup.record, setup.Work()), 0);
                ASSERT_TRUE(SameBits(back.Floats(), signal.data(), n))
                    << "inverse, order " << order << " flag " << flag << " offset " << offset << ": float "
                    << FirstDifference(back.Floats(), signal.data(), n);
                ASSERT_TRUE(SameBits(dst.Floats(), spectrum.data(), pairs));

                GuardedBuffer inPlace(4 * pairs, offset);
                std::copy(x.begin(), x.end(), inPlace.Floats());
                ASSERT_EQ(level->realFftForwardInPlace(inPlace.Floats(), setup.record, setup.Work()), 0);
                ASSERT_TRUE(SameBits(inPlace.Floats(), spectrum.data(), pairs)) << order << " in place";
                ASSERT_EQ(level->realFftInverseInPlace(inPlace.Floats(), setup.record, setup.Work()), 0);
                ASSERT_TRUE(SameBits(inPlace.Floats(), signal.data(), n)) << order << " in place";
                ASSERT_TRUE(src.GuardsIntact() && dst.GuardsIntact() && back.GuardsIntact() &&
                            inPlace.GuardsIntact() && setup.WorkBuffer().GuardsIntact());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RealFftBitExact, testing::Range(0, 3), LevelName);

// The packed transforms that the convolution calls: the model's bits, and floats 0 and 2 … N − 1
// shared with the pairs layout.
TEST(RealFftPacked, GivesTheModelsBitsAndSharesAllButOneFloatWithThePairsLayout)
{
    const LevelOperations& level = *LevelOperations::ForLevel(0);
    for (int order = 0; order <= 17; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        int s = 0;
        const std::vector<float> sine = SineSource(order, &s);
        for (int flag : {1, 2, 4, 8})
        {
            FftSetup setup(level, order, flag);
            ASSERT_TRUE(setup.Ready());
            const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(order + 40 * flag));
            std::vector<float> packed(n), expected(n), pairs(n + 2), back(n), expectedBack(n);
            ScalarModel::RealFftForward(order, flag, true, x.data(), expected.data(), sine.data(), s);
            ASSERT_EQ(Baseline::RealFftForwardPacked(x.data(), packed.data(), setup.record, setup.Work()), 0);
            ASSERT_TRUE(SameBits(packed.data(), expected.data(), n)) << order << " flag " << flag;
            ASSERT_EQ(level.realFftForward(x.data(), pairs.data(), setup.record, setup.Work()), 0);
            EXPECT_EQ(packed[0], pairs[0]) << order;
            if (n >= 2)
            {
                EXPECT_EQ(packed[1], pairs[n]) << order;
                EXPECT_TRUE(SameBits(packed.data() + 2, pairs.data() + 2, n - 2)) << order;
            }
            ScalarModel::RealFftInverse(order, flag, true, packed.data(), expectedBack.data(), sine.data(),
                                        s);
            ASSERT_EQ(Baseline::RealFftInversePacked(packed.data(), back.data(), setup.record, setup.Work()),
                      0);
            ASSERT_TRUE(SameBits(back.data(), expectedBack.data(), n)) << order << " flag " << flag;
            ASSERT_EQ(
                Baseline::RealFftInversePacked(packed.data(), packed.data(), setup.record, setup.Work()), 0);
            ASSERT_TRUE(SameBits(packed.data(), expectedBack.data(), n)) << order << " in place";
        }
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
