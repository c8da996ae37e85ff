// The device controller's sleep and wake handlers: they follow the system's notifications while
// the controller lives and are gone with it, even while notifications arrive on another thread.
#include "logging/CLog.h"
#include "testsupport/LogCapture.h"

#include "platform/power/SystemPowerCallback.h"
#include "slcc/src/Controller/SonicloomController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Corvane::Testing::LogCapture;

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Event = SystemPowerCallback::Event;

TEST(SleepModeHandler, FollowsSleepAndWakeUntilTheControllerGoes)
{
    LogCapture log;
    CSingleton<CLog>::getInstance()->SetCategoryLevel("common", ELogLevel::Info);
    {
        SonicloomController controller(SonicloomControllerBase::SupportedProductIds,
                                       PreferencesType::NoPreferences, "");
        controller.InitSleepModeHandler();
        controller.InitSleepModeHandler();
        SystemPowerCallback::Raise(Event::SystemWillSleep);
        EXPECT_TRUE(controller.IsSleeping());
        SystemPowerCallback::Raise(Event::SystemWillPowerOn);
        EXPECT_FALSE(controller.IsSleeping());
        SystemPowerCallback::Raise(Event::SystemHasPoweredOn);
        // A second registration added nothing: one line per wake.
        const std::string text = log.Text();
        const auto first = text.find("Back from sleep mode (HasPowered). Re-opening device.");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(text.find("Back from sleep mode", first + 1), std::string::npos);
    }

    // Controllers come and go while the notifications keep coming.
    std::atomic<bool> stop{false};
    std::thread system(
        [&]
        {
            while (!stop)
            {
                SystemPowerCallback::Raise(Event::SystemWillSleep);
                SystemPowerCallback::Raise(Event::SystemWillPowerOn);
            }
        });
    for (int i = 0; i < 50; ++i)
    {
        SonicloomController controller(SonicloomControllerBase::SupportedProductIds,
                                       PreferencesType::NoPreferences, "");
        controller.InitSleepModeHandler();
    }
    stop = true;
    system.join();
}
