#include "slcc/src/devices/tests/ZentorRackFixture.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;
using namespace Corvane::SonicLoom::Testing;

namespace
{

// The poll worker, a sender thread, the device's panel and the message thread at once: changes on
// all four blocks in both directions, hold-offs and MIDI mix codes shared between the threads. The
// sender's parameters are not the ones the panel changes (block mirrors are under the protocol
// lock; parameter values guard themselves).
TEST_F(ZentorRack, PollsAndSetsRunTogetherOnEveryBlock)
{
    LogCapture log;
    Open();
    ASSERT_TRUE(controller->SetInitDone());

    // The ids are looked up here: the sender thread only reads the parameter set's tables.
    const std::uint32_t mute = Id("MainMixMuteChannel_5");
    const std::uint32_t trim = Id("TrimPhones");
    const std::uint32_t option = Id("DeviceOptions_3");
    const std::uint32_t fader = Id("MIDIMIXCTLSTRIPFADER_1");
    const std::uint32_t pan = Id("MIDIMIXCTLSTRIPPAN_2");

    std::atomic<bool> stop{false};
    std::thread sender(
        [&]
        {
            for (int i = 0; !stop; ++i)
            {
                for (std::uint32_t id : {mute, trim, option})
                    controller->InternalParamChanged(static_cast<int>(id), 0.0f, {});
                controller->CheckMidiMixControl(fader, 0x0100 + i % 3, 8, false);
                controller->IsRecentlySet(static_cast<int>(fader));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    // Each field changes once (a get behaviour compares with the stored value, which the message
    // thread writes); the level meters and the shared MIDI codes keep changing.
    std::thread panel(
        [&]
        {
            for (int i = 0; !stop; ++i)
            {
                if (i < 64)
                {
                    devsim_set_state_word(processor, 0, 13, i, 1);
                    devsim_set_state_word(processor, 1, 36, i,
                                          static_cast<std::uint16_t>(-256 * (i % 16 + 1)));
                    devsim_set_state_word(processor, 3, 20 + i % 8, i / 8,
                                          static_cast<std::uint16_t>(0x0100 + i));
                    if (i < 16)
                        devsim_set_state_text(processor, 2, 60 + i, ("Ch" + std::to_string(i)).c_str());
                }
                devsim_set_level(processor, i % 118, static_cast<std::uint16_t>(i));
                controller->CheckMidiMixControl(pan, 0x0100 + i % 3, 8, false);
                controller->MarkRecentlySet(static_cast<int>(pan));
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    stop = true;
    sender.join();
    panel.join();
    controller->StopTasks();
    EXPECT_FALSE(log.Contains("STATE IS ALREADY UPDATING"));
    EXPECT_FALSE(log.Contains("Unexpected error."));
}

// The current preset's name is copied into its slot on the sender while the polls read the globals
// block again and again (every text write makes the rack ask for a full read of it): the slot's
// handler runs under the protocol lock, as every other use of the blocks does.
TEST_F(ZentorRack, PresetNameCopiesAndFullReadsShareTheGlobalsBlock)
{
    Open();
    controller->ReadFullDeviceState();
    Store("CurrentPreset", 3.0f);
    const std::uint32_t current = Id("CurrentPresetName");
    const std::uint32_t slot = Id("PresetName3");
    // The rack's echo of the names stays held off (the test clock stands still), so the polls post
    // nothing the sender reads.
    controller->MarkRecentlySet(static_cast<int>(current));
    controller->MarkRecentlySet(static_cast<int>(slot));
    ASSERT_TRUE(controller->SetInitDone());

    constexpr int kCopies = 40;
    std::atomic<int> copies{0};
    std::thread sender(
        [&]
        {
            for (int i = 0; i < kCopies; ++i)
            {
                shell.UpdateParamInGuiThreadSync(current, "Take " + std::to_string(i));
                controller->InternalParamChanged(static_cast<int>(current), 0.0f, {});
                ++copies;
            }
        });
    while (copies < kCopies)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    sender.join();
    controller->StopTasks();
    // Every copy reached the slot's field (index 12 of the globals block), in order.
    constexpr int kSetGlobalsText = 0x18 + 3;
    const auto sent = RequestsOf(processor, kSetGlobalsText);
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(kCopies));
    EXPECT_EQ(sent.back().value, 12);
    EXPECT_STREQ(reinterpret_cast<const char*>(sent.back().data), "Take 39");
}

} // namespace
