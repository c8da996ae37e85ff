// The dispatch entries: every operation reaches the implementation of the selected level with its
// arguments as given, and the real-FFT and convolution rows make their argument checks.

#include "signalprocessing/Dispatch.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/SignalPrimitives.h"
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/tests/TestBuffers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::BitsOf;
using Testing::FloatOf;

std::int32_t HardwareLevel()
{
    std::uint64_t mask = 0;
    GetCpuFeatures(&mask);
    return SelectVariant(mask);
}

TEST(Dispatch, EveryEntryPassesItsArgumentsAndResultThrough)
{
    float a[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    float b[5] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
    ASSERT_EQ(0, AddInPlace(a, b, 4));
    EXPECT_EQ(11.0f, b[0]);
    EXPECT_EQ(44.0f, b[3]);
    EXPECT_EQ(50.0f, b[4]);
    EXPECT_EQ(HardwareLevel(), ProcessorLevel.load());

    ASSERT_EQ(0, Copy(a, b, 3));
    EXPECT_EQ(3.0f, b[2]);
    EXPECT_EQ(44.0f, b[3]);

    // The float argument reaches the implementation bit for bit.
    ASSERT_EQ(0, Set(FloatOf(0x7f812345u), b, 2));
    EXPECT_EQ(0x7f812345u, BitsOf(b[0]));
    EXPECT_EQ(0x7f812345u, BitsOf(b[1]));
    EXPECT_EQ(3.0f, b[2]);

    ASSERT_EQ(0, Zero(b + 1, 3));
    EXPECT_EQ(0u, BitsOf(b[3]));
    EXPECT_EQ(50.0f, b[4]);

    float* floats = AllocFloats(33);
    ASSERT_NE(nullptr, floats);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(floats) % 64);
    std::uint8_t* bytes = AllocBytes(5);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(bytes) % 64);
    Free(floats);
    Free(bytes);
    Free(nullptr);
    EXPECT_EQ(nullptr, AllocFloats(0));
    EXPECT_EQ(nullptr, AllocBytes(-1));

    // Statuses of the failed checks come back unchanged.
    std::uint8_t work[64] = {};
    EXPECT_EQ(-8, Copy(nullptr, b, -1));
    EXPECT_EQ(-6, AddInPlace(a, b, 0));
    EXPECT_EQ(-228, Convolve(a, 1, a, 1, b, 3, work));
    std::int32_t size = 5;
    EXPECT_EQ(-59, GetConvolutionBufferSize(1, 1, 14, 0, &size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(-18, GetRealFftSize(4, 3, 0, &size, &size, &size));
    RealFftSpec* fftRecord = nullptr;
    EXPECT_EQ(-17, InitRealFft(&fftRecord, 30, 8, 0, work, work));
    EXPECT_EQ(nullptr, fftRecord);
    EXPECT_EQ(-8, RealFftForward(a, b, nullptr, work));
    EXPECT_EQ(-8, RealFftForwardInPlace(b, nullptr, work));
    EXPECT_EQ(-8, RealFftInverse(a, b, nullptr, work));
    EXPECT_EQ(-8, RealFftInverseInPlace(b, nullptr, work));
}

// The checks that the real-FFT and convolution rows make before any work, at every level.
class PendingRowChecks : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        ops = LevelOperations::ForLevel(GetParam());
    }

    const LevelOperations* ops = nullptr;
};

TEST_P(PendingRowChecks, FailedChecksReportInTheirOrder)
{
    float data[16] = {};
    alignas(64) std::uint8_t memory[4096] = {}; // room for a record header that a rejected flag clears
    std::int32_t s1 = 7, s2 = 7, s3 = 7;
    RealFftSpec* fftRecord = reinterpret_cast<RealFftSpec*>(memory + 64);
    RealFftSpec* out = fftRecord;
    struct Case
    {
        const char* name;
        std::function<Status()> call;
        Status expected;
    };
    const Case cases[] = {
        {"size query: order 31", [&] { return ops->getRealFftSize(31, 8, 0, &s1, &s2, &s3); }, -17},
        {"size query: order -1, null outputs",
         [&] { return ops->getRealFftSize(-1, 8, 0, nullptr, nullptr, nullptr); }, -17},
        {"size query: order 30, null output",
         [&] { return ops->getRealFftSize(30, 8, 0, &s1, nullptr, &s3); }, -8},
        {"size query: order 30, flag 3", [&] { return ops->getRealFftSize(30, 3, 0, &s1, &s2, &s3); }, -18},
        {"size query: order 30, flag 1", [&] { return ops->getRealFftSize(30, 1, 0, &s1, &s2, &s3); }, -17},
        {"init: null out pointer, order 40",
         [&] { return ops->initRealFft(nullptr, 40, 8, 0, memory, memory); }, -8},
        {"init: null memory, order 40", [&] { return ops->initRealFft(&out, 40, 8, 0, nullptr, memory); },
         -17},
        {"init: null memory", [&] { return ops->initRealFft(&out, 5, 8, 0, nullptr, memory); }, -8},
        {"init: flag 3", [&] { return ops->initRealFft(&out, 5, 3, 0, memory, memory); }, -18},
        {"init: order 11 without init buffer",
         [&] { return ops->initRealFft(&out, 11, 8, 0, memory, nullptr); }, -8},
        {"forward: null fftRecord", [&] { return ops->realFftForward(nullptr, nullptr, nullptr, nullptr); },
         -8},
        {"forward in place: null fftRecord",
         [&] { return ops->realFftForwardInPlace(data, nullptr, memory); }, -8},
        {"inverse: null fftRecord", [&] { return ops->realFftInverse(data, data, nullptr, memory); }, -8},
        {"inverse in place: null fftRecord",
         [&] { return ops->realFftInverseInPlace(data, nullptr, memory); }, -8},
        {"forward: uninitialised record",
         [&] { return ops->realFftForward(nullptr, data, fftRecord, memory); }, -13},
        {"buffer size: null output, lengths 0",
         [&] { return ops->getConvolutionBufferSize(0, 0, 13, 0, nullptr); }, -8},
        {"buffer size: length 0", [&] { return ops->getConvolutionBufferSize(4, 0, 13, 0, &s1); }, -6},
        {"buffer size: method 3, type 14", [&] { return ops->getConvolutionBufferSize(4, 4, 14, 3, &s1); },
         -228},
        {"buffer size: type 14", [&] { return ops->getConvolutionBufferSize(4, 4, 14, 0, &s2); }, -59},
        {"convolve: null buffer", [&] { return ops->convolve(data, 2, data, 1, data, 0, nullptr); }, -8},
        {"convolve: null output, length 0",
         [&] { return ops->convolve(data, 0, data, 1, nullptr, 0, memory); }, -8},
        {"convolve: length -1", [&] { return ops->convolve(data, 2, data, -1, data, 0, memory); }, -6},
        {"convolve: method 3", [&] { return ops->convolve(data, 2, data, 1, data + 4, 3, memory); }, -228},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.call()) << c.name;
    EXPECT_EQ(7, s1);
    EXPECT_EQ(0, s2); // the rejected data type clears the size
    EXPECT_EQ(fftRecord, out);
    for (float f : data)
        EXPECT_EQ(0.0f, f);
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PendingRowChecks, ::testing::Range(0, 5), LevelName);

} // namespace
} // namespace Corvane::SignalPrimitives
