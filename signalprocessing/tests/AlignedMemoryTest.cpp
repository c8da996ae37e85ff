// The aligned blocks of AllocFloats and AllocBytes: bounds, what the system allocator is asked for,
// alignment, and the release of the allocator's own block.

#include "signalprocessing/AlignedMemory.h"
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/tests/LevelSkip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

std::vector<std::size_t> g_requests;
std::vector<void*> g_released;
void* g_lastBlock = nullptr;

// Serves small requests from malloc and refuses large ones, recording both.
void* RecordingAllocate(std::size_t bytes)
{
    g_requests.push_back(bytes);
    g_lastBlock = bytes <= 4096 ? std::malloc(bytes) : nullptr;
    return g_lastBlock;
}

void RecordingRelease(void* block)
{
    g_released.push_back(block);
    std::free(block);
}

class AlignedBlocks : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        ops = LevelOperations::ForLevel(GetParam());
        g_requests.clear();
        g_released.clear();
        m_previous = SystemAllocator::Install({RecordingAllocate, RecordingRelease});
    }

    void TearDown() override
    {
        if (ops != nullptr)
            SystemAllocator::Install(m_previous);
    }

    const LevelOperations* ops = nullptr;

private:
    SystemAllocator m_previous{};
};

TEST_P(AlignedBlocks, CountsOutOfBoundsGiveNullWithoutAskingTheSystem)
{
    for (std::int32_t count : {0, -1, 0x20000000, 536870894, 0x7fffffff})
        EXPECT_EQ(nullptr, ops->allocFloats(count)) << count;
    for (std::int32_t count : {0, -1, 0x7fffffb8, 0x7fffffff})
        EXPECT_EQ(nullptr, ops->allocBytes(count)) << count;
    EXPECT_TRUE(g_requests.empty());
}

TEST_P(AlignedBlocks, AsksForTheCountAnd72Bytes)
{
    struct Case
    {
        bool floats;
        std::int32_t count;
        std::size_t request;
    };
    const Case cases[] = {
        {false, 1, 73},
        {false, 0x7fffffb7, 0x7fffffff}, // the largest accepted count
        {true, 1, 76},
        {true, 536870893, 0x7ffffffc}, // the largest float count that can succeed
    };
    for (const Case& c : cases)
    {
        g_requests.clear();
        void* block = c.floats ? static_cast<void*>(ops->allocFloats(c.count)) : ops->allocBytes(c.count);
        ASSERT_EQ(1u, g_requests.size()) << c.count;
        EXPECT_EQ(c.request, g_requests[0]) << c.count;
        if (block != nullptr)
        {
            EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % 64);
            ops->free(block);
        }
    }
}

TEST_P(AlignedBlocks, BlocksLieInsideTheAllocationAndFreeReleasesIt)
{
    for (std::int32_t count = 1; count <= 300; ++count)
    {
        std::uint8_t* block = ops->allocBytes(count);
        ASSERT_NE(nullptr, block);
        auto* start = static_cast<std::uint8_t*>(g_lastBlock);
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % 64) << count;
        EXPECT_GE(block - start, 8) << count;
        EXPECT_LE(block - start, 71) << count;
        std::memset(block, 0x5A, static_cast<std::size_t>(count)); // ASan: inside the allocation
        ops->free(block);
        ASSERT_EQ(1u, g_released.size());
        EXPECT_EQ(start, g_released[0]) << count;
        g_released.clear();
    }
    ops->free(nullptr);
    EXPECT_TRUE(g_released.empty());
}

TEST_P(AlignedBlocks, AFailedAllocationGivesNull)
{
    SystemAllocator::Install({[](std::size_t) -> void* { return nullptr; }, RecordingRelease});
    EXPECT_EQ(nullptr, ops->allocBytes(16));
    EXPECT_EQ(nullptr, ops->allocFloats(16));
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AlignedBlocks, ::testing::Range(0, 5), LevelName);

TEST(AlignedBlocksFromTheSystem, AreUsableAndAligned)
{
    std::vector<void*> blocks;
    for (std::int32_t n : {1, 63, 64, 65, 4096, 1 << 20})
    {
        void* block = AlignedAlloc(n);
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % 64);
        std::memset(block, 1, static_cast<std::size_t>(n));
        blocks.push_back(block);
    }
    for (void* block : blocks)
        AlignedFree(block);
}

} // namespace
} // namespace Corvane::SignalPrimitives
