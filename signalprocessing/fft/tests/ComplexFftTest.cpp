// The complex FFT with built-in reordering at level 0: the scalar model's bits for every size, in
// place and out of place, at every alignment of source and destination; the work buffer untouched
// when the destination holds the passes; the impulse, the conjugate symmetry of the inverse, the
// round trip, and the radix-8 constant.
#include "signalprocessing/fft/ComplexFft.h"
#include "signalprocessing/fft/FftScalarModel.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"
#include "signalprocessing/trig/TrigKernels.h"
#include "signalprocessing/trig/TrigTables.h"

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
using Testing::SameBits;

using Kernel = void (*)(const float*, float*, std::int64_t, const float*, const std::int32_t*, float*);

struct Direction
{
    const char* name;
    Kernel kernel;
    bool inverse;
};

const Direction kDirections[] = {{"forward", Baseline::ComplexFftReorderForward, false},
                                 {"inverse", Baseline::ComplexFftReorderInverse, true}};

TEST(ComplexFftReorder, GivesTheScalarModelsBitsForEverySizeAndAlignment)
{
    for (int n = 3; n <= 17; ++n)
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        const std::vector<float> input = RandomFloats(floats, static_cast<std::uint32_t>(n));
        for (const Direction& d : kDirections)
        {
            std::vector<float> expected(floats);
            ScalarModel::ComplexFft(n, d.inverse, input.data(), expected.data(), tables.sine, tables.s);
            // The larger sizes at the aligned and one unaligned offset keep the test short.
            const std::size_t step = n <= 12 ? 4 : 8;
            for (std::size_t srcOffset = 0; srcOffset < 16; srcOffset += step)
                for (std::size_t dstOffset = 0; dstOffset < 16; dstOffset += step)
                {
                    GuardedBuffer src(4 * floats, srcOffset);
                    GuardedBuffer dst(4 * floats, dstOffset);
                    GuardedBuffer work(4 * floats, 0);
                    std::copy(input.begin(), input.end(), src.Floats());
                    d.kernel(src.Floats(), dst.Floats(), tables.points, tables.twiddles, tables.BitReverse(),
                             work.Floats());
                    ASSERT_TRUE(SameBits(dst.Floats(), expected.data(), floats))
                        << d.name << " N = " << tables.points << " offsets " << srcOffset << ", " << dstOffset
                        << ": float " << FirstDifference(dst.Floats(), expected.data(), floats);
                    ASSERT_TRUE(SameBits(src.Floats(), input.data(), floats));
                    ASSERT_TRUE(src.GuardsIntact() && dst.GuardsIntact() && work.GuardsIntact());
                    // An aligned destination apart from the source holds the passes itself.
                    for (std::size_t b = 0; dstOffset == 0 && b < work.Size(); ++b)
                        ASSERT_EQ(work.Data()[b], GuardedBuffer::kCanary)
                            << d.name << " N = " << tables.points;
                }
            for (std::size_t offset = 0; offset < 16; offset += step)
            {
                GuardedBuffer data(4 * floats, offset);
                GuardedBuffer work(4 * floats, 0);
                std::copy(input.begin(), input.end(), data.Floats());
                d.kernel(data.Floats(), data.Floats(), tables.points, tables.twiddles, tables.BitReverse(),
                         work.Floats());
                ASSERT_TRUE(SameBits(data.Floats(), expected.data(), floats))
                    << d.name << " in place, N = " << tables.points << " offset " << offset;
                ASSERT_TRUE(data.GuardsIntact() && work.GuardsIntact());
            }
        }
    }
}

TEST(ComplexFftReorder, EightPointsNeedNoTablesAndNoWorkBuffer)
{
    const std::vector<float> input = RandomFloats(16, 5);
    for (const Direction& d : kDirections)
    {
        std::vector<float> expected(16);
        ScalarModel::ComplexFft(3, d.inverse, input.data(), expected.data(), SineTable1024, 10);
        GuardedBuffer data(64, 4);
        std::copy(input.begin(), input.end(), data.Floats());
        d.kernel(data.Floats(), data.Floats(), 8, nullptr, nullptr, nullptr);
        EXPECT_TRUE(SameBits(data.Floats(), expected.data(), 16)) << d.name;
        EXPECT_TRUE(data.GuardsIntact());
    }
}

TEST(ComplexFftReorder, TurnsAnImpulseIntoOnesAndReturnsNTimesTheInput)
{
    for (int n = 3; n <= 17; n += 2)
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        std::vector<float> impulse(floats, 0.0f), out(floats), work(floats + 16);
        impulse[0] = 1.0f;
        float* aligned = reinterpret_cast<float*>(RoundUp64(work.data()));
        Baseline::ComplexFftReorderForward(impulse.data(), out.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(), aligned);
        for (std::size_t i = 0; i < floats; i += 2)
        {
            ASSERT_EQ(out[i], 1.0f) << n << " " << i / 2;
            ASSERT_EQ(out[i + 1], 0.0f) << n << " " << i / 2;
        }
        const std::vector<float> x = RandomFloats(floats, 9);
        std::vector<float> back(floats);
        Baseline::ComplexFftReorderForward(x.data(), back.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(), aligned);
        Baseline::ComplexFftReorderInverse(back.data(), back.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(), aligned);
        const float count = static_cast<float>(tables.points);
        for (std::size_t i = 0; i < floats; ++i)
            ASSERT_NEAR(back[i], count * x[i], count * 2e-6f) << n << " " << i;
    }
}

TEST(ComplexFftReorder, InverseIsTheConjugateOfTheForwardOnTheConjugatedInput)
{
    for (int n = 3; n <= 16; ++n)
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        std::vector<float> x = RandomFloats(floats, 21);
        std::vector<float> inverse(floats), forward(floats), work(floats + 16);
        float* aligned = reinterpret_cast<float*>(RoundUp64(work.data()));
        Baseline::ComplexFftReorderInverse(x.data(), inverse.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(), aligned);
        for (std::size_t i = 1; i < floats; i += 2)
            x[i] = -x[i];
        Baseline::ComplexFftReorderForward(x.data(), forward.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(), aligned);
        for (std::size_t i = 1; i < floats; i += 2)
            forward[i] = -forward[i];
        ASSERT_TRUE(SameBits(inverse.data(), forward.data(), floats))
            << "N = " << tables.points << ": float "
            << FirstDifference(inverse.data(), forward.data(), floats);
    }
}

// The radix-8 passes and the 8-point transform multiply by 0x3F3504F4; the correctly rounded √½
// would change the low bits.
TEST(ComplexFftReorder, UsesTheRadix8ConstantOneUnitAboveRootHalf)
{
    for (int n : {3, 5, 8})
    {
        const ComplexTables tables(n);
        const std::size_t floats = static_cast<std::size_t>(2 * tables.points);
        const std::vector<float> x = RandomFloats(floats, 2);
        std::vector<float> out(floats), work(floats + 16), roundedRoot(floats);
        Baseline::ComplexFftReorderForward(x.data(), out.data(), tables.points, tables.twiddles,
                                           tables.BitReverse(),
                                           reinterpret_cast<float*>(RoundUp64(work.data())));
        ScalarModel::ComplexFft(n, false, x.data(), roundedRoot.data(), tables.sine, tables.s, 0x3F3504F3u);
        EXPECT_FALSE(SameBits(out.data(), roundedRoot.data(), floats)) << n;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
