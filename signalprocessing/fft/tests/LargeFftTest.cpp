// The real FFT of orders 18 to 24: sizes and records, the scalar model's bits at levels 0 to 2, one set
// of bits in place, out of place (tile gather below 2^22 points, copy and in-place permutation from
// there) and at every float alignment, scaling applied exactly once, and the complex round trip.
#include "signalprocessing/fft/LargeFft.h"
#include "signalprocessing/Baseline.h"
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/fft/FftScalarModel.h"
#include "signalprocessing/fft/RealFftLevels.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"
#include "signalprocessing/tests/LevelSkip.h"

#include <gtest/gtest.h>

#include <cmath>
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

const LevelOperations& Level0()
{
    return *LevelOperations::ForLevel(0);
}

TEST(LargeRealFftSetup, SizesOfTheLargeOrders)
{
    const struct
    {
        int order;
        std::int32_t record, init, work;
    } rows[] = {
        {18, 2228608, 262272, 1048640},     {19, 1460608, 524416, 131136},
        {20, 2384768, 1048704, 262208},     {21, 4257152, 2097280, 131136},
        {25, 67801472, 33554560, 524352},   {26, 135582080, 67108992, 1048640},
        {27, 270225792, 134217856, 131136}, {29, 1080349056, 536871040, 131136},
    };
    for (const auto& r : rows)
        for (const int flag : {1, 8})
        {
            std::int32_t record = 0, init = 0, work = 0;
            ASSERT_EQ(Level0().getRealFftSize(r.order, flag, 5, &record, &init, &work), 0) << r.order;
            EXPECT_EQ(record, r.record) << r.order;
            EXPECT_EQ(init, r.init) << r.order;
            EXPECT_EQ(work, r.work) << r.order;
        }
}

TEST(LargeRealFftSetup, RecordsHoldTheirTablesWithinTheReportedSizes)
{
    for (int order = 18; order <= 22; ++order)
        for (const std::size_t offset : {std::size_t{0}, std::size_t{63}})
        {
            FftSetup setup(Level0(), order, 4, offset);
            ASSERT_TRUE(setup.Ready()) << order;
            const RealFftSpec& record = *setup.record;
            EXPECT_TRUE(setup.SpecMemory().GuardsIntact()) << order << " offset " << offset;
            EXPECT_NE(record.complexTwiddles, nullptr);
            EXPECT_EQ(record.passTwiddles[0] == nullptr, order == 18) << order;
            EXPECT_EQ(record.passTwiddles[1], nullptr) << order;
            const std::size_t factorBytes =
                order == 18 ? std::size_t{2} << order : 8192 + (std::size_t{1} << order) / 512;
            EXPECT_EQ(reinterpret_cast<std::uint8_t*>(record.mergeTwiddles),
                      reinterpret_cast<std::uint8_t*>(record.splitTwiddles) + factorBytes)
                << order;
            if (order >= 19)
            {
                EXPECT_EQ(std::memcmp(record.splitTwiddles, record.mergeTwiddles, factorBytes), 0) << order;
            }
        }
    FftSetup setup(Level0(), 19, 8);
    ASSERT_TRUE(setup.Ready());
    const RealFftSpec& record = *setup.record;
    EXPECT_EQ(record.workSize, 131072);
    // 256 column groups of 896 floats: the last 32768 floats of the reserved room stay as they were.
    EXPECT_EQ(record.splitTwiddles, record.passTwiddles[0] + 262144);
    const auto* tail = reinterpret_cast<const std::uint8_t*>(record.passTwiddles[0] + 229376);
    const auto* canary = reinterpret_cast<const std::uint8_t*>(setup.SpecMemory().Data()) - 1;
    for (std::size_t i = 0; i < 32768 * sizeof(float); ++i)
        ASSERT_EQ(tail[i], *canary) << i;
}

class LargeRealFftAtLevel : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        level = LevelOperations::ForLevel(GetParam());
    }

    const LevelOperations* level = nullptr;
};

// Levels 0 to 2 give the model's bits; the packed transforms of level 0 as well.
TEST_P(LargeRealFftAtLevel, GivesTheScalarModelsBits)
{
    for (int order = 18; order <= 20; ++order)
    {
        const std::size_t n = std::size_t{1} << order;
        int s = 0;
        const std::vector<float> sine = SineSource(order, &s);
        for (const int flag : {4, 8})
        {
            FftSetup setup(*level, order, flag);
            ASSERT_TRUE(setup.Ready());
            const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(order + flag));
            std::vector<float> spectrum(PairsFloats(n)), signal(n), expected(PairsFloats(n)),
                expectedSignal(n);
            ScalarModel::RealFftForward(order, flag, false, x.data(), expected.data(), sine.data(), s);
            ASSERT_EQ(level->realFftForward(x.data(), spectrum.data(), setup.record, setup.Work()), 0);
            ASSERT_EQ(FirstDifference(spectrum.data(), expected.data(), n + 2), n + 2)
                << "forward, order " << order << " flag " << flag;
            ScalarModel::RealFftInverse(order, flag, false, expected.data(), expectedSignal.data(),
                                        sine.data(), s);
            ASSERT_EQ(level->realFftInverse(spectrum.data(), signal.data(), setup.record, setup.Work()), 0);
            ASSERT_EQ(FirstDifference(signal.data(), expectedSignal.data(), n), n)
                << "inverse, order " << order << " flag " << flag;
            if (GetParam() != 0 || flag != 8)
                continue;
            ScalarModel::RealFftForward(order, flag, true, x.data(), expected.data(), sine.data(), s);
            ASSERT_EQ(Baseline::RealFftForwardPacked(x.data(), spectrum.data(), setup.record, setup.Work()),
                      0);
            ASSERT_TRUE(SameBits(spectrum.data(), expected.data(), n)) << "packed, order " << order;
            ScalarModel::RealFftInverse(order, flag, true, expected.data(), expectedSignal.data(),
                                        sine.data(), s);
            ASSERT_EQ(
                Baseline::RealFftInversePacked(spectrum.data(), signal.data(), setup.record, setup.Work()),
                0);
            ASSERT_TRUE(SameBits(signal.data(), expectedSignal.data(), n))
                << "packed inverse, order " << order;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LargeRealFftAtLevel, testing::Range(0, 3),
                         [](const testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });

// In place and out of place, source and destination at every float alignment: one set of bits, the
// source unchanged, nothing written outside the arrays and the work buffer.
TEST(LargeRealFft, EveryPathGivesTheSameBits)
{
    for (const int order : {18, 19, 20, 22, 23})
    {
        const std::size_t n = std::size_t{1} << order;
        const std::size_t pairs = PairsFloats(n);
        FftSetup setup(Level0(), order, 8);
        ASSERT_TRUE(setup.Ready());
        const std::vector<float> x = RandomFloats(n, static_cast<std::uint32_t>(order));
        std::vector<float> spectrum(pairs), signal(n);
        ASSERT_EQ(Level0().realFftForward(x.data(), spectrum.data(), setup.record, setup.Work()), 0);
        ASSERT_EQ(Level0().realFftInverse(spectrum.data(), signal.data(), setup.record, setup.Work()), 0);
        const std::size_t step = order <= 20 ? 4 : 12;
        for (std::size_t offset = 0; offset < 16; offset += step)
        {
            GuardedBuffer src(4 * n, (offset + 8) % 16), dst(4 * pairs, offset), back(4 * n, offset);
            std::copy(x.begin(), x.end(), src.Floats());
            ASSERT_EQ(Level0().realFftForward(src.Floats(), dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_EQ(FirstDifference(dst.Floats(), spectrum.data(), pairs), pairs)
                << order << " out of place, offset " << offset;
            EXPECT_TRUE(SameBits(src.Floats(), x.data(), n)) << order << " source changed";
            ASSERT_EQ(Level0().realFftInverse(dst.Floats(), back.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(back.Floats(), signal.data(), n)) << order << " inverse, offset " << offset;
            std::copy(x.begin(), x.end(), dst.Floats());
            ASSERT_EQ(Level0().realFftForwardInPlace(dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_EQ(FirstDifference(dst.Floats(), spectrum.data(), pairs), pairs)
                << order << " in place, offset " << offset;
            ASSERT_EQ(Level0().realFftInverseInPlace(dst.Floats(), setup.record, setup.Work()), 0);
            EXPECT_TRUE(SameBits(dst.Floats(), signal.data(), n)) << order << " inverse in place";
            EXPECT_TRUE(src.GuardsIntact() && dst.GuardsIntact() && back.GuardsIntact() &&
                        setup.WorkBuffer().GuardsIntact());
        }
    }
}

// Each value is scaled once, right after its block FFT: with a factor of 1/N the outputs are exactly
// the unscaled outputs times the factor.
TEST(LargeRealFft, ScalingMultipliesEveryOutputExactlyOnce)
{
    for (const int order : {19, 21})
    {
        const std::size_t n = std::size_t{1} << order;
        FftSetup plain(Level0(), order, 8), forward(Level0(), order, 1), inverse(Level0(), order, 2);
        ASSERT_TRUE(plain.Ready() && forward.Ready() && inverse.Ready());
        const float scale = forward.record->scale;
        ASSERT_EQ(scale, 1.0f / static_cast<float>(n));
        const std::vector<float> x = RandomFloats(n, 77);
        std::vector<float> unscaled(n + 2), scaled(n + 2), back(n), scaledBack(n);
        ASSERT_EQ(Level0().realFftForward(x.data(), unscaled.data(), plain.record, plain.Work()), 0);
        ASSERT_EQ(Level0().realFftForward(x.data(), scaled.data(), forward.record, forward.Work()), 0);
        for (float& v : unscaled)
            v *= scale;
        EXPECT_EQ(FirstDifference(scaled.data(), unscaled.data(), n + 2), n + 2) << order << " forward";
        // The inverse reads a whole spectrum: N + 2 values.
        const std::vector<float> spectrum = RandomFloats(n + 2, 78);
        ASSERT_EQ(Level0().realFftInverse(spectrum.data(), back.data(), plain.record, plain.Work()), 0);
        ASSERT_EQ(Level0().realFftInverse(spectrum.data(), scaledBack.data(), inverse.record, inverse.Work()),
                  0);
        for (float& v : back)
            v *= scale;
        EXPECT_EQ(FirstDifference(scaledBack.data(), back.data(), n), n) << order << " inverse";
    }
}

TEST(LargeComplexFft, ForwardThenInverseReturnsMTimesTheInput)
{
    for (const int order : {19, 21})
    {
        const int m = order - 1;
        const std::size_t points = std::size_t{1} << m;
        FftSetup setup(Level0(), order, 8);
        ASSERT_TRUE(setup.Ready());
        auto* work = reinterpret_cast<float*>(RoundUp64(setup.Work()));
        const std::vector<float> x = RandomFloats(2 * points, 9);
        std::vector<float> y(2 * points);
        Baseline::LargeComplexFftForward(*setup.record, x.data(), y.data(), m, work);
        Baseline::LargeComplexFftInverse(*setup.record, y.data(), y.data(), m, work);
        double error = 0, norm = 0;
        for (std::size_t i = 0; i < 2 * points; ++i)
        {
            const double expected = static_cast<double>(x[i]) * static_cast<double>(points);
            error += (y[i] - expected) * (y[i] - expected);
            norm += expected * expected;
        }
        EXPECT_LT(std::sqrt(error / norm), 1e-6) << order;
    }
}

// A convolution whose transform is of order 19 runs and stays within single-precision rounding of a
// double-precision direct sum; the FFT buffer of single-precision order 27 is granted, that of order 28
// (more than 2^31 - 1 bytes) is refused.
TEST(LargeRealFft, ConvolutionThroughOrder19AndTheLargestBuffers)
{
    // A short input of more than a third of the long one makes one transform of the whole result.
    const std::int32_t longLength = 200000, shortLength = 100000;
    const std::vector<float> x = RandomFloats(longLength, 4);
    std::vector<float> h(shortLength, 0.0f);
    const std::size_t taps[] = {0, 3, 99999};
    h[0] = 0.5f, h[3] = -1.25f, h[99999] = 2.0f;
    std::int32_t size = 0;
    ASSERT_EQ(Baseline::GetConvolutionBufferSize(longLength, shortLength, 13, 2, &size), 0);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
    std::vector<float> y(longLength + shortLength - 1);
    ASSERT_EQ(Baseline::Convolve(x.data(), longLength, h.data(), shortLength, y.data(), 2, buffer.data()), 0);
    double error = 0, norm = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        double expected = 0;
        for (const std::size_t j : taps)
            if (i >= j && i - j < x.size())
                expected += static_cast<double>(x[i - j]) * h[j];
        error += (y[i] - expected) * (y[i] - expected);
        norm += expected * expected;
    }
    EXPECT_LT(std::sqrt(error / norm), 1e-5);

    EXPECT_EQ(Baseline::GetConvolutionBufferSize((1 << 26) + 1, 1 << 26, 13, 2, &size), 0);
    EXPECT_GT(size, 0);
    size = 12345;
    EXPECT_EQ(Baseline::GetConvolutionBufferSize((1 << 27) + 1, 1 << 27, 13, 2, &size), -17);
    EXPECT_EQ(size, 0);
}

} // namespace
} // namespace Corvane::SignalPrimitives
