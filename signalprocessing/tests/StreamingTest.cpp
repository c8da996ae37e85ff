// When the copy, fill and clear kernels stream past the cache, on replayed processors: the size
// thresholds of each level, and the same bytes on every path from every alignment.

#include "signalprocessing/Baseline.h"
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ScalarModel.h"
#include "signalprocessing/StreamingObserver.h"
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/tests/ReplayedProcessor.h"
#include "signalprocessing/tests/TestBuffers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::GuardedBuffer;
using Testing::ReplayedProcessor;

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * 1024;

std::atomic<int> g_streamed{0};

void CountStreaming(std::uint64_t)
{
    ++g_streamed;
}

// Installs a replayed processor for the kernels' cache questions and counts streaming runs.
class ReplayedCaches
{
public:
    explicit ReplayedCaches(std::unique_ptr<ReplayedProcessor> cpu) : m_cpu(std::move(cpu)), m_info(*m_cpu)
    {
        m_previousInfo = ProcessorInfo::Replace(&m_info);
        m_previousObserver = StreamingObserver::Install(CountStreaming);
        g_streamed = 0;
    }

    ~ReplayedCaches()
    {
        ProcessorInfo::Replace(m_previousInfo);
        StreamingObserver::Install(m_previousObserver);
    }

    // An Intel processor whose leaf 2 lists the descriptors (both queries answer from them).
    static std::unique_ptr<ReplayedProcessor>
    WithDescriptors(std::initializer_list<std::uint8_t> descriptors,
                    ReplayedProcessor::Vendor vendor = ReplayedProcessor::Vendor::Intel)
    {
        auto cpu = std::make_unique<ReplayedProcessor>(vendor, 2);
        cpu->SetCacheDescriptors(descriptors);
        return cpu;
    }

    // Whether the call streamed, and how often it asked leaf 2.
    template <class F> bool Streams(F&& call)
    {
        g_streamed = 0;
        call();
        return g_streamed.load() > 0;
    }

    int Leaf2Reads() const { return m_cpu->Reads(2); }

private:
    std::unique_ptr<ReplayedProcessor> m_cpu;
    ProcessorInfo m_info;
    ProcessorInfo* m_previousInfo = nullptr;
    StreamingObserver::Callback m_previousObserver = nullptr;
};

TEST(BaselineStreaming, FillStreamsWhenTheElementsLeftAfterAlignmentExceedTheCache)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xE2})); // 2 MiB
    const std::uint32_t pattern = 0x11223344u;
    struct Case
    {
        std::size_t offset;
        std::uint32_t count;
        bool streams;
    };
    // After alignment: at offset 4 the first three elements go singly.
    const Case cases[] = {{0, 524288, false}, {0, 524289, true}, {4, 524291, false}, {4, 524292, true},
                          {2, 524290, false}, {2, 524293, true}, {1, 700000, false}};
    for (const Case& c : cases)
    {
        GuardedBuffer dst(4 * std::size_t{c.count}, c.offset);
        GuardedBuffer expected(4 * std::size_t{c.count}, c.offset);
        ScalarModel::FillPattern32(pattern, expected.Data(), c.count);
        EXPECT_EQ(c.streams, caches.Streams([&] { FillPattern32(&pattern, dst.Data(), c.count); }))
            << c.count << " elements at offset " << c.offset;
        EXPECT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact()) << c.count << " at " << c.offset;
    }
}

TEST(BaselineStreaming, FillAsksAboutTheCacheOnlyAbove262144Elements)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xD0}));
    const std::uint32_t pattern = 7;
    GuardedBuffer dst(4 * 262145, 0);
    FillPattern32(&pattern, dst.Data(), 262144);
    EXPECT_EQ(0, caches.Leaf2Reads());
    FillPattern32(&pattern, dst.Data(), 262145);
    EXPECT_EQ(1, caches.Leaf2Reads());
}

TEST(BaselineStreaming, ClearStreamsWhenTheBytesLeftAfterAlignmentReachTheCache)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xE2}));
    struct Case
    {
        std::size_t offset;
        std::int64_t count;
        bool streams;
    };
    const Case cases[] = {{0, 2097151, false},
                          {0, 2097152, true},
                          {1, 2097151 + 15, false},
                          {1, 2097152 + 15, true},
                          {9, 2097152 + 7 + 13, true}};
    for (const Case& c : cases)
    {
        GuardedBuffer dst(static_cast<std::size_t>(c.count), c.offset);
        dst.FillWith(3);
        EXPECT_EQ(c.streams, caches.Streams([&] { ClearBytes(dst.Data(), c.count); }))
            << c.count << " bytes at offset " << c.offset;
        GuardedBuffer expected(static_cast<std::size_t>(c.count), c.offset);
        ScalarModel::ClearBytes(expected.Data(), static_cast<std::uint64_t>(c.count));
        EXPECT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact()) << c.count << " at " << c.offset;
    }
    // 512 KiB after alignment: the cache is not asked.
    GuardedBuffer dst(512 * KiB + 3, 13);
    const int reads = caches.Leaf2Reads();
    ClearBytes(dst.Data(), 512 * KiB + 3);
    EXPECT_EQ(reads, caches.Leaf2Reads());
    ClearBytes(dst.Data(), 512 * KiB + 4);
    EXPECT_EQ(reads + 1, caches.Leaf2Reads());
}

TEST(BaselineStreaming, BulkCopyStreamsWhenMoreThanHalfTheCacheRemains)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xE2}));
    struct Case
    {
        std::size_t srcOffset;
        std::size_t dstOffset;
        std::uint32_t count;
        bool streams;
    };
    const Case cases[] = {{0, 0, 1 * MiB, false},
                          {0, 0, 1 * MiB + 1, true},
                          {3, 5, 1 * MiB + 11, false},
                          {3, 5, 1 * MiB + 12, true},
                          {8, 15, 1 * MiB + 1 + 1, true}};
    for (const Case& c : cases)
    {
        GuardedBuffer src(c.count, c.srcOffset);
        src.FillWith(c.count);
        GuardedBuffer dst(c.count, c.dstOffset);
        EXPECT_EQ(c.streams, caches.Streams([&] { Baseline::BulkCopy(src.Data(), dst.Data(), c.count); }))
            << c.count << " bytes to offset " << c.dstOffset;
        EXPECT_TRUE(dst.SameBytes(src) && dst.GuardsIntact()) << c.count << " to " << c.dstOffset;
    }
}

TEST(BaselineStreaming, BulkCopyOf128KiBNeverAsksAboutTheCache)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xD0}));
    GuardedBuffer src(128 * KiB + 1, 0);
    GuardedBuffer dst(128 * KiB + 1, 0);
    Baseline::BulkCopy(src.Data(), dst.Data(), 128 * KiB);
    EXPECT_EQ(0, caches.Leaf2Reads());
    Baseline::BulkCopy(src.Data(), dst.Data(), 128 * KiB + 1);
    EXPECT_EQ(1, caches.Leaf2Reads());
}

TEST(BaselineStreaming, ProcessorsWithoutAnAnswerNeverStream)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<ReplayedProcessor> cpu;
    };
    Case cases[] = {
        {"another vendor", ReplayedCaches::WithDescriptors({0xD0}, ReplayedProcessor::Vendor::Amd)},
        {"unlisted descriptors", ReplayedCaches::WithDescriptors({0x2C, 0x3D, 0x0D})},
        {"leaf 2 asks for more calls", ReplayedCaches::WithDescriptors({0xD0})},
    };
    cases[2].cpu->Leaf(2).eax = 2;
    const std::uint32_t pattern = 9;
    GuardedBuffer src(4 * MiB, 0);
    GuardedBuffer dst(4 * MiB, 0);
    for (Case& c : cases)
    {
        ReplayedCaches caches(std::move(c.cpu));
        EXPECT_FALSE(caches.Streams([&] { FillPattern32(&pattern, dst.Data(), MiB); })) << c.name;
        EXPECT_FALSE(caches.Streams([&] { ClearBytes(dst.Data(), 4 * MiB); })) << c.name;
        EXPECT_FALSE(caches.Streams([&] { Baseline::BulkCopy(src.Data(), dst.Data(), 4 * MiB); })) << c.name;
    }
}

// The wider levels ask the largest-cache query, here answered from leaf 2 as well.
class LevelStreaming : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        ops = LevelOperations::ForLevel(GetParam());
    }

    const LevelOperations* ops = nullptr;
};

// Levels 2 to 4 fill with kernels of their own; levels 3 and 4 also clear and copy with their own.
class OwnFillStreaming : public LevelStreaming
{
};

class OwnClearAndCopyStreaming : public LevelStreaming
{
};

TEST_P(OwnFillStreaming, FillOfMoreThan2MiBStreamsWhenTheCacheIsSmaller)
{
    const std::uint32_t pattern = 0xA1B2C3D4u;
    struct Case
    {
        std::uint8_t descriptor;
        std::size_t offset;
        std::uint32_t count;
        bool streams;
    };
    const Case cases[] = {
        {0xD0 /* 512 KiB */, 0, 0x80000, false},
        {0xD0, 0, 0x80001, true},
        {0xD0, 4, 0x80001, true},
        {0xD0, 2, 0x80001, false},
        {0xD0, 1, 0x100000, false},
        {0x48 /* 3 MiB */, 0, 0xC0000, false},
        {0x48, 0, 0xC0001, true},
        {0x4D /* 16 MiB */, 8, 0x300000, false},
    };
    for (const Case& c : cases)
    {
        ReplayedCaches caches(ReplayedCaches::WithDescriptors({c.descriptor}));
        GuardedBuffer dst(4 * std::size_t{c.count}, c.offset);
        GuardedBuffer expected(4 * std::size_t{c.count}, c.offset);
        ScalarModel::FillPattern32(pattern, expected.Data(), c.count);
        EXPECT_EQ(c.streams, caches.Streams([&] { ops->fillPattern32(&pattern, dst.Data(), c.count); }))
            << std::hex << "descriptor 0x" << int{c.descriptor} << std::dec << ", " << c.count
            << " elements at offset " << c.offset;
        EXPECT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact()) << c.count << " at " << c.offset;
    }
}

TEST_P(OwnClearAndCopyStreaming, ClearAndCopyFollowTheirLevelsThresholds)
{
    struct Case
    {
        const char* kernel;
        std::uint8_t descriptor;
        std::size_t offset;
        std::uint32_t count;
        bool streams;
    };
    const Case cases[] = {
        {"clear", 0xD0, 0, 2 * MiB, false},    {"clear", 0xD0, 0, 2 * MiB + 1, true},
        {"clear", 0xD0, 7, 2 * MiB + 1, true}, {"clear", 0x48, 3, 3 * MiB, false},
        {"clear", 0x48, 3, 3 * MiB + 1, true}, {"copy", 0xD0, 0, 4 * MiB, false},
        {"copy", 0xD0, 5, 4 * MiB + 1, true},  {"copy", 0x4D, 0, 8 * MiB - 1, false},
        {"copy", 0x4D, 9, 8 * MiB, true},      {"copy", 0xEC, 0, 12 * MiB, true},
    };
    for (const Case& c : cases)
    {
        ReplayedCaches caches(ReplayedCaches::WithDescriptors({c.descriptor}));
        GuardedBuffer dst(c.count, c.offset);
        dst.FillWith(c.count);
        GuardedBuffer expected(c.count, c.offset);
        bool streamed;
        if (std::string(c.kernel) == "clear")
        {
            streamed = caches.Streams([&] { ops->clearBytes(dst.Data(), c.count); });
            ScalarModel::ClearBytes(expected.Data(), c.count);
        }
        else
        {
            GuardedBuffer src(c.count, 11);
            src.FillWith(c.count + 1);
            streamed = caches.Streams([&] { ops->copyBytes(src.Data(), dst.Data(), c.count); });
            ScalarModel::CopyBytes(src.Data(), expected.Data(), c.count);
        }
        EXPECT_EQ(c.streams, streamed)
            << c.kernel << " of " << c.count << " bytes, descriptor " << std::hex << int{c.descriptor};
        EXPECT_TRUE(dst.SameBytes(expected) && dst.GuardsIntact()) << c.kernel << " of " << c.count;
    }
}

TEST_P(LevelStreaming, NoAnswerMeansNoStreaming)
{
    ReplayedCaches caches(ReplayedCaches::WithDescriptors({0xD0}, ReplayedProcessor::Vendor::Amd));
    const std::uint32_t pattern = 1;
    GuardedBuffer src(8 * MiB, 0);
    GuardedBuffer dst(8 * MiB, 0);
    EXPECT_FALSE(caches.Streams([&] { ops->fillPattern32(&pattern, dst.Data(), 2 * MiB); }));
    EXPECT_FALSE(caches.Streams([&] { ops->clearBytes(dst.Data(), 8 * MiB); }));
    EXPECT_FALSE(caches.Streams([&] { ops->copyBytes(src.Data(), dst.Data(), 8 * MiB); }));
}

bool HoldsPattern(const std::uint8_t* bytes, std::size_t count, std::uint32_t pattern)
{
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] != static_cast<std::uint8_t>(pattern >> (8 * (i % 4))))
            return false;
    return true;
}

bool HoldsZeros(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Streaming and cached paths, from every source and destination alignment, give the model's bytes.
TEST_P(LevelStreaming, EveryPathGivesTheSameBytesFromEveryAlignment)
{
    const std::uint32_t bytes = 4 * MiB + 4 * 7 + 4;
    const std::size_t sourceOffsets[] = {0, 1, 8, 15};
    std::vector<std::unique_ptr<GuardedBuffer>> sources;
    for (std::size_t offset : sourceOffsets)
    {
        sources.push_back(std::make_unique<GuardedBuffer>(bytes, offset));
        sources.back()->FillWith(static_cast<std::uint32_t>(offset + 1));
    }
    const std::uint32_t pattern = 0x01020304u;
    for (std::uint8_t descriptor : {std::uint8_t{0xD0}, std::uint8_t{0xEC}}) // streams / does not
    {
        ReplayedCaches caches(ReplayedCaches::WithDescriptors({descriptor}));
        for (std::size_t dstOffset = 0; dstOffset < 16; ++dstOffset)
        {
            GuardedBuffer dst(bytes, dstOffset);
            for (std::size_t s = 0; s < sources.size(); ++s)
            {
                ops->copyBytes(sources[s]->Data(), dst.Data(), bytes);
                ASSERT_TRUE(dst.SameBytes(*sources[s]) && dst.GuardsIntact())
                    << "copy from " << sourceOffsets[s] << " to " << dstOffset << ", descriptor " << std::hex
                    << int{descriptor};
            }
            ops->fillPattern32(&pattern, dst.Data(), bytes / 4);
            ASSERT_TRUE(HoldsPattern(dst.Data(), bytes, pattern) && dst.GuardsIntact())
                << "fill at " << dstOffset;
            ops->clearBytes(dst.Data(), bytes - 5);
            ASSERT_TRUE(HoldsZeros(dst.Data(), bytes - 5) && dst.GuardsIntact()) << "clear at " << dstOffset;
            ASSERT_TRUE(HoldsPattern(dst.Data() + bytes - 4, 4, pattern)) << "clear at " << dstOffset;
        }
    }
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStreaming, ::testing::Range(0, 5), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels2To4, OwnFillStreaming, ::testing::Range(2, 5), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels3And4, OwnClearAndCopyStreaming, ::testing::Range(3, 5), LevelName);

} // namespace
} // namespace Corvane::SignalPrimitives
