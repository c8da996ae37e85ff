// The first calls of a process: they choose the level. Each test needs a process of its own, as the
// test runner gives it; run in one process with the others, the later ones are skipped.

#include "signalprocessing/Dispatch.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/SignalPrimitives.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

#define SKIP_UNLESS_FIRST_CALL()                                                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (ProcessorLevel.load() != -1)                                                                     \
            GTEST_SKIP() << "an earlier test of this process chose the level already; run this test alone";  \
    } while (false)

std::int32_t HardwareLevel()
{
    std::uint64_t mask = 0;
    GetCpuFeatures(&mask);
    return SelectVariant(mask);
}

TEST(FirstCall, SetFillsFourFloatsWithTwoAndAHalf)
{
    SKIP_UNLESS_FIRST_CALL();
    float v[4] = {0.0f, -1.0f, 7.0f, 9.0f};
    EXPECT_EQ(0, Set(2.5f, v, 4));
    for (float f : v)
        EXPECT_EQ(2.5f, f);
    EXPECT_EQ(HardwareLevel(), ProcessorLevel.load());
}

TEST(FirstCall, SixteenThreadsAtOnceReachOneLevel)
{
    SKIP_UNLESS_FIRST_CALL();
    constexpr int kThreads = 16;
    std::atomic<int> waiting{kThreads};
    std::vector<std::int32_t> levels(kThreads, -2);
    std::vector<char> correct(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                float a[8];
                float b[8];
                for (int i = 0; i < 8; ++i)
                {
                    a[i] = static_cast<float>(t + i);
                    b[i] = 1.0f;
                }
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                // Different operations, so that every kind of first-call path runs at once.
                bool ok = false;
                switch (t % 4)
                {
                case 0:
                    ok = Set(static_cast<float>(t), b, 8) == 0 && b[7] == static_cast<float>(t);
                    break;
                case 1:
                    ok = AddInPlace(a, b, 8) == 0 && b[7] == static_cast<float>(t + 8);
                    break;
                case 2:
                    ok = Copy(a, b, 8) == 0 && b[7] == a[7];
                    break;
                default:
                {
                    float* block = AllocFloats(8);
                    ok = block != nullptr && Zero(block, 8) == 0 && block[7] == 0.0f;
                    Free(block);
                }
                }
                correct[t] = ok;
                levels[t] = ProcessorLevel.load();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::int32_t expected = HardwareLevel();
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_TRUE(correct[t]) << "thread " << t;
        EXPECT_EQ(expected, levels[t]) << "thread " << t;
    }
}

} // namespace
} // namespace Corvane::SignalPrimitives
