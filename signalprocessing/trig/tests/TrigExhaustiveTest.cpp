// The members of each level group of the two high single-precision families give the same bits
// for all 2^32 inputs: levels 0 and 2 (no multiply-add), levels 3 and 4 (multiply-add).
#include "signalprocessing/tests/LevelSkip.h"
#include "signalprocessing/trig/TrigKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

struct Pair
{
    const char* name;
    int lowerLevel;
    TrigKernel32f lower;
    int upperLevel;
    TrigKernel32f upper;
};

const Pair kPairs[] = {
    {"Sin32fHighLevels0And2", 0, Baseline::Sin32fHigh, 2, Level2::Sin32fHigh},
    {"Sin32fHighLevels3And4", 3, Level3::Sin32fHigh, 4, Level4::Sin32fHigh},
    {"Cos32fHighLevels0And2", 0, Baseline::Cos32fHigh, 2, Level2::Cos32fHigh},
    {"Cos32fHighLevels3And4", 3, Level3::Cos32fHigh, 4, Level4::Cos32fHigh},
};

class TrigExhaustive : public testing::TestWithParam<Pair>
{
};

TEST_P(TrigExhaustive, LevelsOfOneGroupAgreeOnEveryInput)
{
    const Pair& p = GetParam();
    SP_SKIP_WITHOUT_LEVEL(p.lowerLevel);
    SP_SKIP_WITHOUT_LEVEL(p.upperLevel);
    constexpr std::uint64_t kChunk = 1u << 20;
    constexpr std::uint64_t kChunks = (std::uint64_t{1} << 32) / kChunk;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::atomic<std::uint32_t> firstMismatch{0};
    auto work = [&]
    {
        std::vector<float> in(kChunk);
        std::vector<float> a(kChunk);
        std::vector<float> b(kChunk);
        for (std::uint64_t c = next++; c < kChunks; c = next++)
        {
            for (std::uint64_t i = 0; i < kChunk; ++i)
            {
                const auto bits = static_cast<std::uint32_t>(c * kChunk + i);
                std::memcpy(&in[i], &bits, sizeof bits);
            }
            p.lower(in.data(), a.data(), static_cast<int>(kChunk));
            p.upper(in.data(), b.data(), static_cast<int>(kChunk));
            if (std::memcmp(a.data(), b.data(), kChunk * sizeof(float)) == 0)
                continue;
            for (std::uint64_t i = 0; i < kChunk; ++i)
                if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
                {
                    if (mismatches++ == 0)
                        firstMismatch = static_cast<std::uint32_t>(c * kChunk + i);
                }
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (std::thread& t : pool)
        t.join();
    EXPECT_EQ(mismatches.load(), 0u) << "first at input bits " << std::hex << firstMismatch.load();
}

INSTANTIATE_TEST_SUITE_P(HighFamilies, TrigExhaustive, testing::ValuesIn(kPairs),
                         [](const testing::TestParamInfo<Pair>& info)
                         { return std::string(info.param.name); });

} // namespace
} // namespace Corvane::SignalPrimitives
