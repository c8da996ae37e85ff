#include "jucecorvanelib/src/Preset/tests/ManagerDoubles.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace ManagerDoubles;

// Workers post while listeners come and go on the message thread: every notification reaches
// the listener that stays, each on the message thread, and none reaches a listener that left.
TEST(PresetManagerThreads, PostsFromWorkersWhileListenersComeAndGo)
{
    constexpr int kWorkers = 4;
    constexpr int kPosts = 150;
    TestManager manager;
    CountingListener staying(manager);
    std::atomic<int> running{kWorkers};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < kPosts; ++i)
                    manager.PostPresetManagerMessage(i % 2 == 0 ? IPresetManager::ePresetStructureChanged
                                                                : IPresetManager::eCurrentPresetChanged);
                --running;
            });
    while (running.load() > 0)
    {
        auto passing = std::make_unique<CountingListener>(manager);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        EXPECT_FALSE(passing->offMessageThread);
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_TRUE(PumpUntil([&] { return staying.codes.size() == kWorkers * kPosts; }));
    EXPECT_FALSE(staying.offMessageThread);
    EXPECT_EQ(manager.mListeners.size(), 1u);
}
