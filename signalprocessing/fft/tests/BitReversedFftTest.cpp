// The complex FFT on bit-reversed input at level 0: the scalar model's bits for every size in both
// layouts and at every float alignment of the data (the work buffer untouched when the data is
// aligned), the constant input, and the inverse as the conjugate of the forward transform.
#include "signalprocessing/fft/BitReversedFft.h"
#include "signalprocessing/fft/FftScalarModel.h"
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

using Kernel = void (*)(float*, std::int64_t, const float*, float*, std::int32_t);

struct Direction
{
    const char* name;
    Kernel kernel;
    bool inverse;
};

const Direction kDirections[] = {{"forward", Baseline::ComplexFftBitReversedForward, false},
                                 {"inverse", Baseline::ComplexFftBitReversedInverse, true}};

// Point i of the result holds point rev_n(i) of the input.
std::vector<float> BitReversed(const std::vector<float>& x, int n)
{
    std::vector<float> y(x.size());
    for (std::uint32_t i = 0; i < (1u << n); ++i)
    {
        const std::uint32_t from = ReverseBits(i, n);
        y[2 * i] = x[2 * from];
        y[2 * i + 1] = x[2 * from + 1];
    }
    return y;
}

// The blocked split layout (4 real parts, then 4 imaginary parts) back to interleaved pairs.
std::vector<float> Interleaved(const float* blocks, std::size_t floats)
{
    std::vector<float> y(floats);
    for (std::size_t b = 0; b < floats; b += 8)
        for (std::size_t k = 0; k < 4; ++k)
        {
            y[b + 2 * k] = blocks[b + k];
            y[b + 2 * k + 1] = blocks[b + 4 + k];
        }
    return y;
}

TEST(ComplexFftBitReversed, GivesTheScalarModelsBitsInBothLayoutsAtEveryAlignment)
{
    for (int n = 6; n <= 17; ++n)
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        const std::vector<float> input = RandomFloats(floats, static_cast<std::uint32_t>(100 + n));
        const std::vector<float> permuted = BitReversed(input, n);
        for (const Direction& d : kDirections)
        {
            std::vector<float> expected(floats);
            ScalarModel::ComplexFft(n, d.inverse, input.data(), expected.data(), tables.sine, tables.s);
            for (const int flag : {1, 0, 2})
                for (std::size_t offset = 0; offset < 16; offset += 4)
                {
                    GuardedBuffer data(4 * floats, offset), work(4 * floats, 0);
                    std::copy(permuted.begin(), permuted.end(), data.Floats());
                    work.FillWith(7);
                    const GuardedBuffer workBefore = work;
                    d.kernel(data.Floats(), tables.points, tables.twiddles, work.Floats(), flag);
                    const std::vector<float> result =
                        flag == 1 ? std::vector<float>(data.Floats(), data.Floats() + floats)
                                  : Interleaved(data.Floats(), floats);
                    ASSERT_EQ(FirstDifference(result.data(), expected.data(), floats), floats)
                        << d.name << " n = 2^" << n << ", flag " << flag << ", offset " << offset;
                    ASSERT_TRUE(data.GuardsIntact() && work.GuardsIntact());
                    if (offset == 0)
                    {
                        ASSERT_TRUE(work.SameBytes(workBefore)) << d.name << " n = 2^" << n;
                    }
                }
        }
    }
}

TEST(ComplexFftBitReversed, ConstantInputGivesExactlyNTimesItAtOutputZeroAndZerosElsewhere)
{
    for (const int n : {6, 8, 11})
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        for (const Direction& d : kDirections)
        {
            std::vector<float> data(floats + 16);
            float* aligned = reinterpret_cast<float*>(RoundUp64(data.data()));
            for (std::size_t i = 0; i < floats; i += 2)
                aligned[i] = 0.75f, aligned[i + 1] = -1.5f;
            d.kernel(aligned, tables.points, tables.twiddles, nullptr, 1);
            const float count = static_cast<float>(tables.points);
            EXPECT_EQ(aligned[0], 0.75f * count) << d.name << " n = 2^" << n;
            EXPECT_EQ(aligned[1], -1.5f * count) << d.name << " n = 2^" << n;
            for (std::size_t i = 2; i < floats; ++i)
                ASSERT_EQ(aligned[i], 0.0f) << d.name << " n = 2^" << n << ", float " << i;
        }
    }
}

TEST(ComplexFftBitReversed, InverseIsTheConjugateOfTheForwardOnTheConjugatedInput)
{
    for (const int n : {7, 12})
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        GuardedBuffer forward(4 * floats, 0), inverse(4 * floats, 0), work(4 * floats, 0);
        const std::vector<float> input = RandomFloats(floats, 5);
        for (std::size_t i = 0; i < floats; i += 2)
        {
            forward.Floats()[i] = inverse.Floats()[i] = input[i];
            forward.Floats()[i + 1] = -input[i + 1];
            inverse.Floats()[i + 1] = input[i + 1];
        }
        Baseline::ComplexFftBitReversedForward(forward.Floats(), tables.points, tables.twiddles,
                                               work.Floats(), 1);
        Baseline::ComplexFftBitReversedInverse(inverse.Floats(), tables.points, tables.twiddles,
                                               work.Floats(), 1);
        for (std::size_t i = 1; i < floats; i += 2)
            forward.Floats()[i] = -forward.Floats()[i];
        EXPECT_EQ(FirstDifference(forward.Floats(), inverse.Floats(), floats), floats) << "n = 2^" << n;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
