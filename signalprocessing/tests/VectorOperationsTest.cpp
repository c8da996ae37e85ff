// The vector operations and their kernels at every processor level the processor has, against the
// scalar model: argument checks, exact results, and not one byte written outside the range.

#include "signalprocessing/Baseline.h"
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ScalarModel.h"
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/tests/TestBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::BitsOf;
using Testing::FloatOf;
using Testing::GuardedBuffer;

class VectorOperations : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        ops = LevelOperations::ForLevel(GetParam());
        ASSERT_NE(nullptr, ops);
        ASSERT_EQ(GetParam(), ops->level);
    }

    const LevelOperations* ops = nullptr;
};

TEST_P(VectorOperations, ChecksPointersBeforeLengthsAndWritesNothingOnFailure)
{
    GuardedBuffer src(64, 0);
    src.FillWith(1);
    GuardedBuffer dst(64, 0);
    dst.FillWith(2);
    GuardedBuffer before(64, 0);
    before.FillWith(2);
    float* s = src.Floats();
    float* d = dst.Floats();
    struct Case
    {
        const char* name;
        std::function<Status()> call;
        Status expected;
    };
    const Case cases[] = {
        {"Copy null source, length -1", [&] { return ops->copy(nullptr, d, -1); }, -8},
        {"Copy null destination", [&] { return ops->copy(s, nullptr, 4); }, -8},
        {"Copy length 0", [&] { return ops->copy(s, d, 0); }, -6},
        {"Copy length -1", [&] { return ops->copy(s, d, -1); }, -6},
        {"AddInPlace null source, length 0", [&] { return ops->addInPlace(nullptr, d, 0); }, -8},
        {"AddInPlace null destination", [&] { return ops->addInPlace(s, nullptr, 4); }, -8},
        {"AddInPlace length 0", [&] { return ops->addInPlace(s, d, 0); }, -6},
        {"AddInPlace length minimum",
         [&] { return ops->addInPlace(s, d, std::numeric_limits<std::int32_t>::min()); }, -6},
        {"Set null destination, length 0", [&] { return ops->set(1.0f, nullptr, 0); }, -8},
        {"Set length 0", [&] { return ops->set(1.0f, d, 0); }, -6},
        {"Set length -3", [&] { return ops->set(1.0f, d, -3); }, -6},
        {"Zero null destination, length -1", [&] { return ops->zero(nullptr, -1); }, -8},
        {"Zero length 0", [&] { return ops->zero(d, 0); }, -6},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, c.call()) << c.name;
        EXPECT_TRUE(dst.SameBytes(before) && dst.GuardsIntact()) << c.name << " wrote";
    }
}

TEST_P(VectorOperations, AddInPlaceGivesExactSumsAtEveryOffset)
{
    for (std::int32_t length : {1, 7, 10, 11, 16, 17, 31, 33, 100, 1000, 1001})
        for (std::size_t dstOffset = 0; dstOffset < 16; ++dstOffset)
            for (std::size_t srcOffset : {0u, 4u, 5u, 12u})
            {
                const std::size_t bytes = 4 * static_cast<std::size_t>(length);
                GuardedBuffer src(bytes, srcOffset);
                GuardedBuffer dst(bytes, dstOffset);
                GuardedBuffer expected(bytes, dstOffset);
                // Random bytes give every kind of float but never two NaNs in one sum, whose
                // payload would depend on the order of the operands.
                src.FillWith(length + 7);
                dst.FillWith(length);
                expected.FillWith(length);
                for (std::int32_t i = 0; i < length; ++i)
                {
                    float a, b;
                    std::memcpy(&a, src.Data() + 4 * i, 4);
                    std::memcpy(&b, dst.Data() + 4 * i, 4);
                    if (std::isnan(a) && std::isnan(b))
                        std::memset(src.Data() + 4 * i, 0x3f, 4);
                }
                ScalarModel::AddKernel32f(src.Floats(), expected.Floats(), length);
                ASSERT_EQ(0, ops->addInPlace(src.Floats(), dst.Floats(), length));
                ASSERT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact())
                    << "length " << length << ", destination offset " << dstOffset << ", source offset "
                    << srcOffset;
            }
}

TEST_P(VectorOperations, AddInPlaceOnOneVectorDoublesIt)
{
    std::vector<float> v(77);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = 0.25f * static_cast<float>(i) - 3.0f;
    const std::vector<float> before = v;
    ASSERT_EQ(0, ops->addInPlace(v.data(), v.data(), static_cast<std::int32_t>(v.size())));
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(2.0f * before[i], v[i]) << i;
}

TEST_P(VectorOperations, SetWritesTheValueBitForBitAndNothingOutside)
{
    const std::uint32_t patterns[] = {BitsOf(2.5f),
                                      0x7f800001u /* signalling NaN */,
                                      0x7fc12345u /* NaN with payload */,
                                      0x80000000u /* -0.0 */,
                                      0x00000001u /* smallest subnormal */,
                                      0xff800000u /* -infinity */,
                                      0x01020304u /* four distinct bytes */};
    std::vector<std::int32_t> lengths;
    for (std::int32_t n = 1; n <= 20; ++n)
        lengths.push_back(n);
    for (std::int32_t n : {31, 32, 33, 64, 100, 1000, 1027})
        lengths.push_back(n);
    for (std::uint32_t pattern : patterns)
        for (std::int32_t length : lengths)
            for (std::size_t offset = 0; offset < 16; ++offset)
            {
                const std::size_t bytes = 4 * static_cast<std::size_t>(length);
                GuardedBuffer dst(bytes, offset);
                GuardedBuffer expected(bytes, offset);
                ScalarModel::FillPattern32(pattern, expected.Data(), length);
                ASSERT_EQ(0, ops->set(FloatOf(pattern), dst.Floats(), length));
                ASSERT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact())
                    << std::hex << "pattern 0x" << pattern << std::dec << ", length " << length << ", offset "
                    << offset;
            }
}

TEST_P(VectorOperations, ZeroTurnsEveryElementIntoPositiveZero)
{
    for (std::int32_t length = 1; length <= 70; ++length)
        for (std::size_t offset = 0; offset < 16; ++offset)
        {
            const std::size_t bytes = 4 * static_cast<std::size_t>(length);
            GuardedBuffer dst(bytes, offset);
            ScalarModel::FillPattern32(0x80000000u, dst.Data(), length); // -0.0
            ASSERT_EQ(0, ops->zero(dst.Floats(), length));
            bool allZero = true;
            for (std::size_t i = 0; i < bytes; ++i)
                allZero = allZero && dst.Data()[i] == 0;
            ASSERT_TRUE(allZero && dst.GuardsIntact()) << "length " << length << ", offset " << offset;
        }
}

TEST_P(VectorOperations, ClearKernelZeroesExactlyItsBytes)
{
    std::vector<std::int64_t> counts;
    for (std::int64_t n = 1; n <= 70; ++n)
        counts.push_back(n);
    for (std::int64_t n : {127, 128, 129, 255, 1000, 4099})
        counts.push_back(n);
    for (std::int64_t count : counts)
        for (std::size_t offset = 0; offset < 16; ++offset)
        {
            GuardedBuffer dst(static_cast<std::size_t>(count), offset);
            dst.FillWith(static_cast<std::uint32_t>(count));
            GuardedBuffer expected(static_cast<std::size_t>(count), offset);
            ops->clearBytes(dst.Data(), count);
            ScalarModel::ClearBytes(expected.Data(), static_cast<std::uint64_t>(count));
            ASSERT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact())
                << "count " << count << ", offset " << offset;
        }
}

TEST_P(VectorOperations, CopyKernelCopiesExactlyItsBytesFromEveryAlignment)
{
    for (std::uint32_t count = 0; count <= 300; ++count)
        for (std::size_t srcOffset = 0; srcOffset < 16; ++srcOffset)
            for (std::size_t dstOffset = 0; dstOffset < 16; ++dstOffset)
            {
                GuardedBuffer src(count, srcOffset);
                src.FillWith(count + 1);
                GuardedBuffer dst(count, dstOffset);
                dst.FillWith(count + 2);
                EXPECT_EQ(dst.Data(), ops->copyBytes(src.Data(), dst.Data(), count));
                ASSERT_TRUE(dst.SameBytes(src) && dst.GuardsIntact())
                    << "count " << count << ", source offset " << srcOffset << ", destination offset "
                    << dstOffset;
            }
}

TEST_P(VectorOperations, CopyCopiesEveryElement)
{
    for (std::int32_t length : {1, 2, 3, 4, 5, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 1000, 4097})
        for (std::size_t offset : {0u, 1u, 4u, 8u, 13u})
        {
            const std::size_t bytes = 4 * static_cast<std::size_t>(length);
            GuardedBuffer src(bytes, 3);
            src.FillWith(length);
            GuardedBuffer dst(bytes, offset);
            ASSERT_EQ(0, ops->copy(src.Floats(), dst.Floats(), length));
            ASSERT_TRUE(dst.SameBytes(src) && dst.GuardsIntact())
                << "length " << length << ", offset " << offset;
        }
}

// Requests around the sizes where the kernels start asking about the cache: whatever the processor
// answers, the bytes are those of the model.
TEST_P(VectorOperations, LargeRequestsWriteTheModelsBytes)
{
    for (std::uint32_t count : {262144u, 262145u, 524289u, 1048583u})
        for (std::size_t offset : {0u, 1u, 2u, 4u, 12u})
        {
            const std::size_t bytes = 4 * static_cast<std::size_t>(count);
            GuardedBuffer dst(bytes, offset);
            GuardedBuffer expected(bytes, offset);
            const std::uint32_t pattern = 0xC0FFEE11u;
            ScalarModel::FillPattern32(pattern, expected.Data(), count);
            ops->fillPattern32(&pattern, dst.Data(), count);
            ASSERT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact())
                << "fill " << count << " at " << offset;
            ops->clearBytes(dst.Data(), static_cast<std::int64_t>(bytes) - 3);
            ScalarModel::ClearBytes(expected.Data(), bytes - 3);
            ASSERT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact())
                << "clear " << count << " at " << offset;
            GuardedBuffer src(bytes, 7);
            src.FillWith(count);
            ops->copyBytes(src.Data(), dst.Data(), static_cast<std::uint32_t>(bytes));
            ASSERT_TRUE(dst.SameBytes(src) && dst.GuardsIntact()) << "copy " << bytes << " at " << offset;
        }
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, VectorOperations, ::testing::Range(0, 5), LevelName);

// The byte helpers and the scaling are level 0's alone.
TEST(ByteHelpers, CheckPointersThenCounts)
{
    std::uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::uint8_t b[8] = {};
    EXPECT_EQ(-8, CopyBytes(nullptr, b, -1));
    EXPECT_EQ(-8, CopyBytes(a, nullptr, 8));
    EXPECT_EQ(-6, CopyBytes(a, b, 0));
    EXPECT_EQ(-8, ZeroBytes(nullptr, 0));
    EXPECT_EQ(-6, ZeroBytes(a, -4));
    EXPECT_EQ(0, b[0]);
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(0, CopyBytes(a, b, 7));
    EXPECT_EQ(0, std::memcmp(a, b, 7));
    EXPECT_EQ(0, b[7]);
    EXPECT_EQ(0, ZeroBytes(a + 1, 6));
    const std::uint8_t cleared[8] = {1, 0, 0, 0, 0, 0, 0, 8};
    EXPECT_EQ(0, std::memcmp(a, cleared, 8));
}

TEST(ScaleInPlace, ChecksDataThenLength)
{
    float v[2] = {1.0f, 2.0f};
    EXPECT_EQ(-8, ScaleInPlace(nullptr, 0, 2.0f));
    EXPECT_EQ(-6, ScaleInPlace(v, 0, 2.0f));
    EXPECT_EQ(-6, ScaleInPlace(v, -1, 0.0f));
    EXPECT_EQ(1.0f, v[0]);
}

std::vector<std::uint32_t> SpecialValues(std::size_t count)
{
    const std::uint32_t specials[] = {0x80000000u, 0x00000000u, 0x7f800000u, 0xff800000u,
                                      0x7f800001u, 0x7fc12345u, 0xffc00000u, 0x00000001u,
                                      0x807fffffu, 0x3f800000u, 0xc0490fdbu, 0x7f7fffffu};
    std::vector<std::uint32_t> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = specials[i % (sizeof specials / sizeof specials[0])];
    return values;
}

TEST(ScaleInPlace, FactorOneChangesNoBit)
{
    for (std::int32_t length : {1, 10, 11, 100})
    {
        const std::vector<std::uint32_t> before = SpecialValues(static_cast<std::size_t>(length));
        std::vector<std::uint32_t> data = before;
        ASSERT_EQ(0, ScaleInPlace(reinterpret_cast<float*>(data.data()), length, 1.0f));
        EXPECT_EQ(before, data) << "length " << length;
    }
}

TEST(ScaleInPlace, FactorZeroGivesPositiveZeroForEveryValue)
{
    for (float zero : {0.0f, -0.0f})
        for (std::int32_t length : {1, 10, 11, 100})
        {
            std::vector<std::uint32_t> data = SpecialValues(static_cast<std::size_t>(length));
            ASSERT_EQ(0, ScaleInPlace(reinterpret_cast<float*>(data.data()), length, zero));
            EXPECT_EQ(std::vector<std::uint32_t>(data.size(), 0u), data) << "length " << length;
        }
}

TEST(ScaleInPlace, EveryPathGivesTheModelsProducts)
{
    const float factors[] = {0.5f, -3.0f, 1.0f / 4096.0f, 1.17549435e-38f, 3.0e38f};
    for (float factor : factors)
        for (std::int32_t length : {1, 9, 10, 11, 12, 19, 64, 263})
            for (std::size_t offset = 0; offset < 16; ++offset)
            {
                const std::size_t bytes = 4 * static_cast<std::size_t>(length);
                GuardedBuffer data(bytes, offset);
                data.FillWith(length * 16 + static_cast<std::uint32_t>(offset));
                GuardedBuffer expected(bytes, offset);
                expected.FillWith(length * 16 + static_cast<std::uint32_t>(offset));
                ScalarModel::ScaleInPlace(expected.Floats(), length, factor);
                ASSERT_EQ(0, ScaleInPlace(data.Floats(), length, factor));
                ASSERT_TRUE(data.SameBytes(expected) && data.GuardsIntact())
                    << "factor " << factor << ", length " << length << ", offset " << offset;
            }
}

TEST(ScaleInPlace, LongRunsWithPrefetchGiveTheModelsProducts)
{
    // More than 262144 elements of whole blocks take the prefetching loop.
    for (std::int32_t length : {262144 + 8, 262144 + 8 + 3})
        for (std::size_t offset : {0u, 4u, 2u})
        {
            const std::size_t bytes = 4 * static_cast<std::size_t>(length);
            GuardedBuffer data(bytes, offset);
            data.FillWith(5);
            GuardedBuffer expected(bytes, offset);
            expected.FillWith(5);
            ScalarModel::ScaleInPlace(expected.Floats(), length, 0.75f);
            ASSERT_EQ(0, ScaleInPlace(data.Floats(), length, 0.75f));
            ASSERT_TRUE(data.SameBytes(expected) && data.GuardsIntact()) << length << " at " << offset;
        }
}

TEST(SquareRoot64f, FollowsIeee)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::signbit(SquareRoot64f(-0.0)));
    EXPECT_EQ(0.0, SquareRoot64f(-0.0));
    EXPECT_EQ(inf, SquareRoot64f(inf));
    EXPECT_EQ(2.0, SquareRoot64f(4.0));
    EXPECT_EQ(0x1.6a09e667f3bcdp+0, SquareRoot64f(2.0)); // correctly rounded
    EXPECT_TRUE(std::isnan(SquareRoot64f(-1.0)));
    EXPECT_TRUE(std::isnan(SquareRoot64f(-inf)));
    EXPECT_TRUE(std::isnan(SquareRoot64f(std::numeric_limits<double>::quiet_NaN())));
    // 1/sqrt(2^order) as the FFT's scale factor of flag 4 stores it.
    EXPECT_EQ(0.70710677f, static_cast<float>(1.0 / SquareRoot64f(2.0)));
}

} // namespace
} // namespace Corvane::SignalPrimitives
