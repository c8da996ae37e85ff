// The controller following simulated interfaces: plugging opens the page and starts polling,
// unplugging tears the device down and shows the no-device panel, the combo box lists every
// connected interface and the user's pick opens another one.
#include "slcc/src/Controller/SonicloomController.h"

#include "basictools/Resources.h"
#include "corvaneusblib/tests/SimulatedBus.h"
#include "ipc/IPCClient.h"
#include "ipc/SwitchDeviceCommand.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCReply.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/tests/RecordingMainView.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <boost/property_tree/ptree.hpp>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{
using Lines = std::vector<std::string>;
using Corvane::SonicLoom::Testing::RecordingMainView;

class DeviceConnection : public USB::Testing::SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        log.Clear();
        const char* source = std::getenv("SL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The tree's device descriptions and texts, in a resources folder of this test's own (the
        // preferences file is written there).
        const std::string tree = std::string(source) + "/resources/";
        std::filesystem::create_directories(folder.Path("res"));
        for (const char* name : {"devices", "param_base.xml", "localization"})
            std::filesystem::create_symlink(tree + name, folder.Path("res/") + name);
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
        Start("");
    }
    // A controller started as the application starts it; the previous one goes first.
    void Start(const std::string& serial)
    {
        controller.reset();
        view.calls.clear();
        controller = std::make_unique<SonicloomController>(SonicloomControllerBase::SupportedProductIds,
                                                           PreferencesType::ReadWrite, Preferences::DefaultFileName);
        controller->SetMainView(&view);
        controller->Init(serial, false, false);
    }
    void TearDown() override
    {
        controller.reset();
        SimulatedBus::TearDown();
    }

    template <class Condition> static bool PumpUntil(Condition condition, int seconds = 5)
    {
        for (int i = 0; i < seconds * 100 && !condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }
    bool Called(const std::string& call) const { return view.Called(call); }
    Lines ComboItems() { return controller->GetParameters().GetParamByName("BASE_Device Selection").items; }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    TempFolder folder;
    RecordingMainView view;
    std::unique_ptr<SonicloomController> controller;
};
} // namespace

TEST_F(DeviceConnection, PluggingOpensThePageAndUnpluggingShowsTheNoDevicePanel)
{
    const int device = devsim_plug("sl4 serial=SN-1");
    ASSERT_GT(device, 0);
    ASSERT_TRUE(PumpUntil([&] { return controller->HasStateController() && Called("page SonicLoom4/gui.xml"); }));
    EXPECT_TRUE(log.Contains("device connection changed, serial: SN-1"));
    EXPECT_TRUE(log.Contains("Plugging a new device, opening UI"));
    EXPECT_EQ(controller->GetCurrentDevice().serial, "SN-1");
    // Its memory holds no name yet: an empty label, which the serial does not replace.
    EXPECT_EQ(ComboItems(), Lines{"SonicLoom4 - "});
    EXPECT_FALSE(view.noDevice);
    EXPECT_TRUE(view.warning.empty());

    ASSERT_EQ(devsim_unplug(device), 0);
    ASSERT_TRUE(PumpUntil([&] { return view.noDevice && !controller->HasStateController(); }));
    EXPECT_TRUE(log.Contains(" unplugging current device"));
    const std::string key = "please_connect_or_{SonicLoom4}";
    EXPECT_EQ(view.noDeviceText, RuntimeTextTranslation::GetTranslation(key.c_str(), key.size()));
    EXPECT_TRUE(controller->GetCurrentDevice().uid.empty());
    EXPECT_TRUE(ComboItems().empty());
}

TEST_F(DeviceConnection, AnotherInterfaceOnlyJoinsTheListUntilTheUserPicksIt)
{
    ASSERT_GT(devsim_plug("sl4 serial=SN-1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Called("page SonicLoom4/gui.xml") && controller->HasStateController(); }));
    view.calls.clear();
    ASSERT_GT(devsim_plug("ra2 serial=SN-2"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ComboItems().size() == 2; }));
    // The name the two-channel interface keeps in its memory shows once the list is read again.
    const char name[14] = "Studio\tA";
    ASSERT_EQ(devsim_write_memory(devsim_find(0xAF02, "SN-2"), 3, 70, 2309,
                                  reinterpret_cast<const std::uint8_t*>(name), sizeof name),
              0);
    ASSERT_GT(devsim_plug("slex serial=SN-3"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ComboItems().size() == 3; }));
    const Lines items = ComboItems();
    EXPECT_EQ(controller->GetCurrentDevice().serial, "SN-1");
    EXPECT_FALSE(Called("page SonicLoom2/gui.xml"));

    // Pick the two-channel interface.
    const auto two = std::find(items.begin(), items.end(), "SonicLoom2 - StudioA");
    ASSERT_NE(two, items.end()) << items[0] << " | " << items[1] << " | " << items[2];
    const float value = static_cast<float>(two - items.begin()) / static_cast<float>(items.size() - 1);
    const std::uint32_t selection = controller->GetParameters().GetParamByName("BASE_Device Selection").id;
    controller->SetParamValueAndNotify(selection, false, value);
    ASSERT_TRUE(PumpUntil([&] { return Called("page SonicLoom2/gui.xml") && controller->HasStateController(); }));
    EXPECT_EQ(controller->GetCurrentDevice().pid, 0xAF02);
    // The two-channel model asks for its power supply before anything else.
    EXPECT_NE(view.warning.find("power supply"), std::string::npos);

    // Picking the interface that is current and open reloads nothing.
    view.calls.clear();
    controller->SetParamValueAndNotify(selection, false, value);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_TRUE(view.calls.empty());
}

// Unplugging and plugging the open interface again and again while it is polled and the GUI
// thread serves the hand-offs: no deadlock between the threads, no state controller used while it
// is destroyed, and the interface open and polled again at the end.
TEST_F(DeviceConnection, ReplugCyclesWhilePollingEndWithTheInterfaceOpenAgain)
{
    const int device = devsim_plug("sl4 serial=SN-1");
    ASSERT_GT(device, 0);
    ASSERT_TRUE(PumpUntil([&] { return controller->HasStateController(); }));
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        ASSERT_EQ(devsim_unplug(device), 0);
        // Every other cycle the GUI thread runs between the two events.
        if (cycle % 2 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        ASSERT_EQ(devsim_replug(device), 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return controller->HasStateController() && controller->GetCurrentDevice().serial == "SN-1" &&
                   !view.noDevice && ComboItems().size() == 1;
        },
        60));
}

TEST_F(DeviceConnection, StartUpOpensTheNamedInterfaceElseTheLastOneElseTheFirst)
{
    ASSERT_GT(devsim_plug("sl4 serial=SN-1"), 0);
    ASSERT_GT(devsim_plug("ra2 serial=SN-2"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ComboItems().size() == 2 && controller->HasStateController(); }));
    const auto opens = [&](int pid)
    { return PumpUntil([&] { return controller->HasStateController() && controller->GetCurrentDevice().pid == pid; }); };

    // The serial given on the command line wins.
    Start("SN-2");
    EXPECT_TRUE(opens(0xAF02));
    // Without one, the interface open when the last controller went.
    log.Clear();
    Start("");
    EXPECT_TRUE(opens(0xAF02));
    EXPECT_TRUE(log.Contains("Device found, use it as default"));
    Start("SN-1");
    EXPECT_TRUE(opens(0xAF04));
    // Nothing remembered and no serial that matches: the first in the list.
    controller.reset();
    std::filesystem::remove(folder.Path("res/tmp/sl.pref.xml"));
    log.Clear();
    Start("nope");
    EXPECT_TRUE(opens(0xAF02));
    EXPECT_TRUE(log.Contains("Last connected device not found."));
}

TEST_F(DeviceConnection, TheAgentSwitchesTheOpenInterface)
{
    ASSERT_GT(devsim_plug("sl4 serial=SN-1"), 0);
    ASSERT_GT(devsim_plug("ra2 serial=SN-2"), 0);
    ASSERT_TRUE(PumpUntil([&] { return ComboItems().size() == 2 && controller->HasStateController(); }));
    ASSERT_TRUE(controller->StartIpcServer());

    // Asked from another thread while this (the GUI) thread serves the opening.
    const auto request = [&](const std::string& client, const USB::UniqueDeviceIdentifier& device)
    {
        auto reply = std::async(std::launch::async,
                                [client, device]
                                {
                                    IPC::IPCClient ipc(client, "SlccServer", 1, nullptr, 15000, false, false);
                                    std::string text;
                                    const std::string command =
                                        IPC::SwitchDeviceCommand(device, IPC::VTCMessage::CurrentTimestamp()).Serialize();
                                    boost::property_tree::ptree tree;
                                    if (!ipc.SendWithReply(command, true) && !ipc.WaitForReply(text))
                                        IPC::VTCMessage::Parse(text, tree);
                                    return tree;
                                });
        PumpUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20);
        const IPC::VTCReply answer(reply.get());
        EXPECT_FALSE(answer.GetStatus().empty()) << "no reply";
        return answer;
    };
    const USB::UniqueDeviceIdentifier current = controller->GetCurrentDevice();
    USB::UniqueDeviceIdentifier other;
    for (const auto& id : controller->GetConnectedDevices())
        if (!(id == current))
            other = id;

    EXPECT_EQ(request("Foo", current).GetError(), "unknown_client");
    const IPC::VTCReply same = request("SlccAgentClient", current);
    EXPECT_TRUE(same.GetError().empty()) << same.GetError();
    USB::UniqueDeviceIdentifier absent;
    absent.vid = 0x2F1C;
    absent.pid = 0xAF04;
    absent.uid = "nowhere";
    absent.serial = "NOT-HERE";
    absent.locationId = "none";
    EXPECT_EQ(request("SlccAgentClient", absent).GetError(), "switch_failed");
    const IPC::VTCReply switched = request("SlccAgentClient", other);
    EXPECT_TRUE(switched.GetError().empty()) << switched.GetError();
    EXPECT_TRUE(controller->GetCurrentDevice() == other);
}
