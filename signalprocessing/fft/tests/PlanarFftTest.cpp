// The planar complex FFT kernels: interleaved, their outputs are exactly those of the interleaved
// kernels for every size (the reorder kernels from 8 points, the bit-reversed ones from 64), in both
// directions, in place and out of place and at every float alignment of the arrays.
#include "signalprocessing/fft/PlanarFft.h"
#include "signalprocessing/fft/BitReversedFft.h"
#include "signalprocessing/fft/ComplexFft.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::ComplexTables;
using Testing::FirstDifference;
using Testing::GuardedBuffer;
using Testing::RandomFloats;

// Planar arrays with their own guards, the real and imaginary parts at one offset.
struct Planar
{
    Planar(std::size_t points, std::size_t offset) : re(4 * points, offset), im(4 * points, offset) {}

    void Fill(const std::vector<float>& pairs)
    {
        for (std::size_t k = 0; 2 * k < pairs.size(); ++k)
            re.Floats()[k] = pairs[2 * k], im.Floats()[k] = pairs[2 * k + 1];
    }

    std::vector<float> Interleaved(std::size_t points)
    {
        std::vector<float> pairs(2 * points);
        for (std::size_t k = 0; k < points; ++k)
            pairs[2 * k] = re.Floats()[k], pairs[2 * k + 1] = im.Floats()[k];
        return pairs;
    }

    GuardedBuffer re;
    GuardedBuffer im;
};

struct Direction
{
    const char* name;
    decltype(&Baseline::ComplexFftReorderForward) interleaved;
    decltype(&Baseline::ComplexFftPlanarReorderForward) planar;
    decltype(&Baseline::ComplexFftBitReversedForward) interleavedBitReversed;
    decltype(&Baseline::ComplexFftPlanarBitReversedForward) planarBitReversed;
};

const Direction kDirections[] = {
    {"forward", Baseline::ComplexFftReorderForward, Baseline::ComplexFftPlanarReorderForward,
     Baseline::ComplexFftBitReversedForward, Baseline::ComplexFftPlanarBitReversedForward},
    {"inverse", Baseline::ComplexFftReorderInverse, Baseline::ComplexFftPlanarReorderInverse,
     Baseline::ComplexFftBitReversedInverse, Baseline::ComplexFftPlanarBitReversedInverse},
};

TEST(PlanarFft, InterleavedOutputsAreThoseOfTheInterleavedKernelsForEverySize)
{
    for (int n = 3; n <= 17; ++n)
    {
        const ComplexTables tables(n);
        const std::size_t points = static_cast<std::size_t>(tables.points);
        const std::vector<float> input = RandomFloats(2 * points, static_cast<std::uint32_t>(300 + n));
        GuardedBuffer work(8 * points, 0);
        for (const Direction& d : kDirections)
        {
            std::vector<float> expected(2 * points);
            d.interleaved(input.data(), expected.data(), tables.points, tables.twiddles, tables.BitReverse(),
                          work.Floats());
            Planar source(points, 0), dest(points, 0);
            source.Fill(input);
            d.planar(source.re.Floats(), source.im.Floats(), dest.re.Floats(), dest.im.Floats(),
                     static_cast<std::int32_t>(points), tables.twiddles, tables.BitReverse(), work.Floats());
            ASSERT_EQ(FirstDifference(dest.Interleaved(points).data(), expected.data(), 2 * points),
                      2 * points)
                << d.name << " reorder, N = 2^" << n;
            if (n < 6)
                continue;
            // The same values in bit-reversed order through the bit-reversed kernels (interleaved output).
            std::vector<float> permuted(2 * points);
            for (std::uint32_t i = 0; i < points; ++i)
            {
                const std::uint32_t from = ReverseBits(i, n);
                permuted[2 * i] = input[2 * from], permuted[2 * i + 1] = input[2 * from + 1];
            }
            Planar data(points, 0);
            data.Fill(permuted);
            d.interleavedBitReversed(permuted.data(), tables.points, tables.twiddles, work.Floats(), 1);
            d.planarBitReversed(data.re.Floats(), data.im.Floats(), tables.points, tables.twiddles,
                                work.Floats());
            ASSERT_EQ(FirstDifference(data.Interleaved(points).data(), permuted.data(), 2 * points),
                      2 * points)
                << d.name << " bit-reversed, N = 2^" << n;
            ASSERT_TRUE(source.re.GuardsIntact() && source.im.GuardsIntact() && dest.re.GuardsIntact() &&
                        dest.im.GuardsIntact() && data.re.GuardsIntact() && data.im.GuardsIntact() &&
                        work.GuardsIntact());
        }
    }
}

TEST(PlanarFft, InPlaceAndEveryAlignmentGiveTheAlignedBits)
{
    for (const int n : {3, 4, 5, 6, 7, 12})
    {
        const ComplexTables tables(n);
        const std::size_t points = static_cast<std::size_t>(tables.points);
        const std::vector<float> input = RandomFloats(2 * points, static_cast<std::uint32_t>(n));
        GuardedBuffer work(8 * points, 0);
        for (const Direction& d : kDirections)
        {
            Planar reference(points, 0), referenceData(points, 0);
            reference.Fill(input);
            d.planar(reference.re.Floats(), reference.im.Floats(), reference.re.Floats(),
                     reference.im.Floats(), static_cast<std::int32_t>(points), tables.twiddles,
                     tables.BitReverse(), work.Floats());
            const std::vector<float> expected = reference.Interleaved(points);
            referenceData.Fill(input);
            if (n >= 6)
                d.planarBitReversed(referenceData.re.Floats(), referenceData.im.Floats(), tables.points,
                                    tables.twiddles, work.Floats());
            const std::vector<float> expectedData = referenceData.Interleaved(points);
            for (std::size_t offset = 4; offset < 16; offset += 4)
            {
                Planar source(points, offset), dest(points, 16 - offset);
                source.Fill(input);
                d.planar(source.re.Floats(), source.im.Floats(), dest.re.Floats(), dest.im.Floats(),
                         static_cast<std::int32_t>(points), tables.twiddles, tables.BitReverse(),
                         work.Floats());
                EXPECT_EQ(FirstDifference(dest.Interleaved(points).data(), expected.data(), 2 * points),
                          2 * points)
                    << d.name << " N = 2^" << n << " offset " << offset;
                d.planar(source.re.Floats(), source.im.Floats(), source.re.Floats(), source.im.Floats(),
                         static_cast<std::int32_t>(points), tables.twiddles, tables.BitReverse(),
                         work.Floats());
                EXPECT_EQ(FirstDifference(source.Interleaved(points).data(), expected.data(), 2 * points),
                          2 * points)
                    << d.name << " in place, N = 2^" << n << " offset " << offset;
                if (n < 6)
                    continue;
                Planar data(points, offset);
                data.Fill(input);
                d.planarBitReversed(data.re.Floats(), data.im.Floats(), tables.points, tables.twiddles,
                                    work.Floats());
                EXPECT_EQ(FirstDifference(data.Interleaved(points).data(), expectedData.data(), 2 * points),
                          2 * points)
                    << d.name << " bit-reversed, N = 2^" << n << " offset " << offset;
            }
        }
    }
}

TEST(PlanarFft, ImpulseAndConstantGiveExactValues)
{
    const ComplexTables tables(9);
    const std::size_t points = static_cast<std::size_t>(tables.points);
    GuardedBuffer work(8 * points, 0);
    Planar impulse(points, 0), constant(points, 0);
    for (std::size_t k = 0; k < points; ++k)
    {
        impulse.re.Floats()[k] = impulse.im.Floats()[k] = constant.im.Floats()[k] = 0.0f;
        constant.re.Floats()[k] = 1.0f;
    }
    impulse.re.Floats()[0] = 1.0f;
    Baseline::ComplexFftPlanarReorderForward(impulse.re.Floats(), impulse.im.Floats(), impulse.re.Floats(),
                                             impulse.im.Floats(), static_cast<std::int32_t>(points),
                                             tables.twiddles, tables.BitReverse(), work.Floats());
    Baseline::ComplexFftPlanarBitReversedForward(constant.re.Floats(), constant.im.Floats(), tables.points,
                                                 tables.twiddles, work.Floats());
    for (std::size_t k = 0; k < points; ++k)
    {
        ASSERT_EQ(impulse.re.Floats()[k], 1.0f) << k;
        ASSERT_EQ(impulse.im.Floats()[k], 0.0f) << k;
        ASSERT_EQ(constant.re.Floats()[k], k == 0 ? static_cast<float>(points) : 0.0f) << k;
        ASSERT_EQ(constant.im.Floats()[k], 0.0f) << k;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
