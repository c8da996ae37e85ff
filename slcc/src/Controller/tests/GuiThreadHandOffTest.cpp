#include "testsupport/LogCapture.h"

#include "slcc/src/Controller/CallInGuiThreadMessage.h"
#include "slcc/src/Controller/GuiThreadHandOff.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using Corvane::Testing::LogCapture;

using namespace Corvane::SonicLoom;

namespace
{
class GuiThreadHandOffTest : public ::testing::Test
{
protected:
    void SetUp() override { log.Clear(); }
    // Runs the message loop on this (the message) thread until the condition holds.
    template <typename Condition> bool PumpUntil(Condition condition)
    {
        for (int i = 0; i < 500 && !condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
};
} // namespace

TEST_F(GuiThreadHandOffTest, OnTheMessageThreadWorkRunsInline)
{
    GuiThreadHandOff handOff;
    int runs = 0;
    handOff.CallInGuiThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    handOff.CallInGuiThreadSync([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_THROW(handOff.CallInGuiThread({}), std::bad_function_call);
}

TEST_F(GuiThreadHandOffTest, OtherThreadsPostInOrderAndSyncCallersWait)
{
    GuiThreadHandOff handOff;
    std::vector<int> order;
    std::atomic<int> syncDone{0};
    std::vector<std::thread> threads;
    std::thread poster(
        [&]
        {
            for (int i = 0; i < 20; ++i)
                handOff.CallInGuiThread([&order, i] { order.push_back(i); });
        });
    poster.join();
    EXPECT_TRUE(order.empty());
    for (int t = 0; t < 2; ++t)
        threads.emplace_back(
            [&]
            {
                bool ran = false;
                handOff.CallInGuiThreadSync([&] { ran = true; });
                EXPECT_TRUE(ran);
                ++syncDone;
            });
    EXPECT_TRUE(PumpUntil([&] { return syncDone == 2; }));
    for (auto& t : threads)
        t.join();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(GuiThreadHandOffTest, DroppedOrFailingWorkReleasesTheWaiter)
{
#if !defined(__SANITIZE_THREAD__)
    // Destroying a listener while another thread posts to it has no ordering the race detector
    // can see (the framework's listener is not made for it); the rest runs everywhere.
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    auto handOff = std::make_unique<GuiThreadHandOff>();
    GuiThreadHandOff* const target = handOff.get();
    std::thread waiter(
        [&, target]
        {
            target->CallInGuiThreadSync([&] { ran = true; });
            returned = true;
        });
    // The message is queued before the listener goes; it is then dropped unexecuted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    handOff.reset();
    EXPECT_TRUE(PumpUntil([&] { return returned.load(); }));
    waiter.join();
    EXPECT_FALSE(ran);
#endif

    GuiThreadHandOff other;
    std::atomic<bool> released{false};
    std::thread thrower(
        [&]
        {
            other.CallInGuiThreadSync([] { throw std::runtime_error("boom"); });
            released = true;
        });
    EXPECT_TRUE(PumpUntil([&] { return released.load(); }));
    thrower.join();
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(GuiThreadHandOffTest, EmptyWorkIsLoggedAsBadMessage)
{
    GuiThreadHandOff handOff;
    handOff.GetMessageListener().postMessage(new CallInGuiThreadMessage({}));
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("A bad message was sent to the GUI thread"); }));
}

// The message thread waiting for a thread that waits for it: serving runs the waiter's work
// without the message loop, once, and the message that carried it later does nothing.
TEST_F(GuiThreadHandOffTest, AServingMessageThreadRunsTheWorkOthersWaitFor)
{
    GuiThreadHandOff handOff;
    std::atomic<int> runs{0};
    std::atomic<bool> returned{false};
    std::thread waiter(
        [&]
        {
            handOff.CallInGuiThreadSync([&] { ++runs; });
            returned = true;
        });
    handOff.WaitServingHandOffs([&] { return returned.load(); });
    waiter.join();
    EXPECT_EQ(runs, 1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(runs, 1);
}
