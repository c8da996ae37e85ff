// Copy and Zero of vectors beyond 2^31 bytes, at each distinct implementation the processor has.
// They need up to 8 GiB and skip, saying so, when the system cannot spare it.

#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ProcessorLevels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;

std::uint64_t AvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line))
    {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kib = 0;
        if (fields >> key >> kib && key == "MemAvailable:")
            return kib * 1024;
    }
    return 0;
}

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
using Block = std::unique_ptr<std::uint8_t, FreeDeleter>;

Block Allocate(std::uint64_t bytes)
{
    return Block(static_cast<std::uint8_t*>(std::malloc(bytes)));
}

// The levels whose operation is an implementation of its own (levels often share level 0's).
template <class Member> std::vector<const LevelOperations*> DistinctLevels(Member member)
{
    std::vector<const LevelOperations*> levels;
    for (int level = ProcessorLevels::kLowest; level <= ProcessorLevels::kHighest; ++level)
    {
        const LevelOperations* ops = LevelOperations::ForLevel(level);
        if (ops == nullptr)
            continue;
        bool seen = false;
        for (const LevelOperations* other : levels)
            seen = seen || other->*member == ops->*member;
        if (!seen)
            levels.push_back(ops);
    }
    return levels;
}

void FillIndexed(std::uint8_t* bytes, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count / 8; ++i)
    {
        const std::uint64_t value = i * 0x9E3779B97F4A7C15ull;
        std::memcpy(bytes + 8 * i, &value, 8);
    }
    std::memset(bytes + (count & ~7ull), 0x6B, count & 7);
}

TEST(LargeVectors, CopyCopiesEveryElementBeyond2GiB)
{
    const std::uint64_t largest = 4ull * 0x40000001;
    const std::uint64_t needed = 2 * largest + GiB;
    if (AvailableMemory() < needed)
        GTEST_SKIP() << "needs " << needed / GiB << " GiB of free memory, the system has "
                     << AvailableMemory() / GiB << " GiB";
    Block src = Allocate(largest + 8);
    Block dst = Allocate(largest + 4);
    if (!src || !dst)
        GTEST_SKIP() << "could not allocate two blocks of " << largest << " bytes";
    FillIndexed(src.get(), largest + 8);
    std::memset(dst.get(), 0, largest + 4);
    // 2^31 bytes and just over 2^32 at each distinct implementation; the shared piecewise loop sees
    // 2^31 bytes at the dispatched level only. Each copy reads the source 4 bytes further on than the
    // one before, so that what an earlier copy left behind never passes for this one's result.
    std::vector<std::pair<const LevelOperations*, std::int32_t>> runs;
    for (const LevelOperations* ops : DistinctLevels(&LevelOperations::copy))
        runs.emplace_back(ops, 0x40000001);
    const LevelOperations* dispatched = LevelOperations::ForLevel(SelectVariant(
        []
        {
            std::uint64_t mask = 0;
            GetCpuFeatures(&mask);
            return mask;
        }()));
    runs.emplace_back(dispatched, 0x20000000);
    std::uint64_t shift = 0;
    for (const auto& [ops, length] : runs)
    {
        const std::uint64_t bytes = 4ull * static_cast<std::uint32_t>(length);
        const std::uint8_t* from = src.get() + shift;
        ASSERT_EQ(
            0, ops->copy(reinterpret_cast<const float*>(from), reinterpret_cast<float*>(dst.get()), length));
        EXPECT_EQ(0, std::memcmp(from, dst.get(), bytes)) << "level " << ops->level << ", " << length;
        EXPECT_NE(0, std::memcmp(from + bytes, dst.get() + bytes, 4))
            << "level " << ops->level << " wrote past " << length;
        shift = 4 - shift;
    }
}

TEST(LargeVectors, ZeroClearsEveryElementOf2GiB)
{
    const std::int32_t length = 0x20000000;
    const std::uint64_t bytes = 4ull * length;
    if (AvailableMemory() < bytes + GiB)
        GTEST_SKIP() << "needs " << (bytes + GiB) / GiB << " GiB of free memory, the system has "
                     << AvailableMemory() / GiB << " GiB";
    Block data = Allocate(bytes + 64);
    if (!data)
        GTEST_SKIP() << "could not allocate " << bytes << " bytes";
    for (const LevelOperations* ops : DistinctLevels(&LevelOperations::zero))
    {
        std::memset(data.get(), 0x80, bytes + 64); // -0.0 would stay as such under a multiplication
        ASSERT_EQ(0, ops->zero(reinterpret_cast<float*>(data.get()), length));
        std::uint64_t nonZero = 0;
        for (std::uint64_t i = 0; i < bytes / 8; ++i)
        {
            std::uint64_t word;
            std::memcpy(&word, data.get() + 8 * i, 8);
            nonZero += word != 0;
        }
        EXPECT_EQ(0u, nonZero) << "level " << ops->level;
        EXPECT_EQ(0x80, data.get()[bytes]) << "level " << ops->level;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
