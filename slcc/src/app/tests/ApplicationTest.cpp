// The control center in this process on the test display: started on simulated interfaces with
// the tree's layouts, its window, the pages and the no-device panel its main view shows, the
// agent's requests on "SlccServer", and the interface it remembers for the next start.
#include "slcc/src/app/SonicloomApplication.h"

#include "basictools/Resources.h"
#include "basictools/StandardFolders.h"
#include "corvaneusblib/tests/SimulatedBus.h"
#include "ipc/ActivateWindowCommand.h"
#include "ipc/IPCClient.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCReply.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/gui/PlainMainView.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

namespace
{

class Application : public USB::Testing::SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        const char* source = std::getenv("SL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The tree's descriptions, layouts and texts in a resources folder of this test's own
        // (the preferences file is written there).
        const std::string tree = std::string(source) + "/resources/";
        std::filesystem::create_directories(folder.Path("res"));
        for (const char* name : {"devices", "param_base.xml", "localization", "gui_base.xml", "fonts"})
            std::filesystem::create_symlink(tree + name, folder.Path("res/") + name);
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
        // The user's folders (the preferences) under this test's root.
        setenv("SONICLOOM_ROOT", folder.Path("root").c_str(), 1);
    }
    void TearDown() override
    {
        application.reset();
        SimulatedBus::TearDown();
    }

    void Start(const std::string& commandLine)
    {
        application.reset();
        application = std::make_unique<SonicloomApplication>();
        application->initialise(commandLine);
    }
    template <class Condition> static bool PumpUntil(Condition condition, int seconds = 10)
    {
        for (int i = 0; i < seconds * 100 && !condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }
    SonicloomController& Controller() { return *application->GetController(); }
    PlainMainView& View() { return *application->GetMainView(); }
    bool Shows(const std::string& title)
    {
        auto* component = View().FindComponent(title);
        return component != nullptr && component->isShowing();
    }
    std::string Preferences()
    {
        std::ifstream in(GetUserConfigFolder() + "tmp/sl.pref.xml");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sends a command to "SlccServer" as the client, from another thread while this one pumps.
    IPC::VTCReply Send(const std::string& client, const std::string& command)
    {
        auto reply = std::async(std::launch::async,
                                [client, command]
                                {
                                    IPC::IPCClient ipc(client, "SlccServer", 1, nullptr, 5000, false, false);
                                    std::string text;
                                    boost::property_tree::ptree tree;
                                    if (!ipc.SendWithReply(command, true) && !ipc.WaitForReply(text))
                                        IPC::VTCMessage::Parse(text, tree);
                                    return tree;
                                });
        PumpUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return IPC::VTCReply(reply.get());
    }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    TempFolder folder;
    std::unique_ptr<SonicloomApplication> application;
};

} // namespace

TEST_F(Application, StartsInAFixedWindowOnTheNamedInterfaceAndRemembersIt)
{
    ASSERT_GT(devsim_plug("sl4 serial=SN-1"), 0);
    ASSERT_GT(devsim_plug("slex serial=ABC123"), 0);
    // The first start remembers the first interface.
    Start("");
    ASSERT_TRUE(PumpUntil([&] { return Controller().HasStateController(); }));
    const std::string first = Controller().GetCurrentDevice().uid;
    application.reset();
    ASSERT_NE(Preferences().find("param name=\"LastConnectedDevice\" value=\"" + first + "\""),
              std::string::npos);

    log.Clear();
    Start("--serial ABC123 --settings");
    EXPECT_TRUE(log.Contains("Command line:--serial ABC123 --settings"));
    EXPECT_TRUE(log.Contains("App Initialise done."));
    // The named interface wins over the remembered one.
    ASSERT_TRUE(PumpUntil([&] { return Controller().HasStateController() && Shows("Sample Rate Choice"); }));
    const USB::UniqueDeviceIdentifier named = Controller().GetCurrentDevice();
    EXPECT_EQ(named.serial, "ABC123");
    ASSERT_NE(named.uid, first);

    SonicloomApplication& window = *application;
    EXPECT_EQ(window.getName(), "SonicLoom Control Rizovi");
    EXPECT_EQ(window.getApplicationName(), "SonicLoom Control Rizovi");
    EXPECT_TRUE(window.isOnDesktop());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isResizable());
    EXPECT_TRUE(window.isUsingNativeTitleBar());
    const int flags = window.getDesktopWindowStyleFlags();
    EXPECT_NE(flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE(flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ(flags & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_EQ(flags & juce::ComponentPeer::windowIsResizable, 0);
    // The window is as large as the main view, which holds the base GUI and the page.
    EXPECT_EQ(window.getContentComponent(), &View());
    EXPECT_EQ(window.getContentComponent()->getBounds().getWidth(), 960);
    EXPECT_EQ(window.getContentComponent()->getBounds().getHeight(), 600);
    EXPECT_FALSE(Shows("Upgrade Status Bar"));
    EXPECT_FALSE(Shows("No Device"));

    application.reset();
    EXPECT_NE(Preferences().find("param name=\"LastConnectedDevice\" value=\"" + named.uid + "\""),
              std::string::npos);
}

TEST_F(Application, TheMainViewFollowsTheInterfaceAndTheAgentRaisesTheWindow)
{
    // Nothing connected: the page of no device, without the panel.
    Start("");
    ASSERT_TRUE(PumpUntil([&] { return Shows("Connect Label"); }));
    EXPECT_FALSE(Shows("No Device"));

    const int device = devsim_plug("rack serial=RK-1");
    ASSERT_GT(device, 0);
    ASSERT_TRUE(PumpUntil([&] { return Shows("MonoSpeakers Switch") && Controller().HasStateController(); }));
    EXPECT_EQ(View().FindComponent("Connect Label"), nullptr) << "the previous page was released";
    auto& combo = Controller().GetParameters().GetParamByName("BASE_Device Selection");
    ASSERT_EQ(combo.items.size(), 1u);
    EXPECT_EQ(combo.items[0].rfind("Zentor - ", 0), 0u) << combo.items[0];
    EXPECT_EQ(View().FindComponent("Device Selection")->GetText(), combo.items[0]);

    ASSERT_EQ(devsim_unplug(device), 0);
    ASSERT_TRUE(PumpUntil([&] { return Shows("No Device"); }));
    const std::string key = "please_connect_or_{Zentor}";
    EXPECT_EQ(View().FindComponent("No Device Label")->GetText(),
              RuntimeTextTranslation::GetTranslation(key.c_str(), key.size()));
    EXPECT_EQ(View().FindComponent("Device Selection")->GetText(), "");
    // The page stays under the panel.
    EXPECT_NE(View().FindComponent("MonoSpeakers Switch"), nullptr);

    // Another window comes over the control center; the agent's request raises it again, and a
    // client the server does not know is refused.
    juce::DocumentWindow other("Other", juce::Colours::grey, juce::DocumentWindow::closeButton, true);
    other.setVisible(true);
    other.toFront(false);
    juce::Desktop& desktop = juce::Desktop::getInstance();
    ASSERT_EQ(desktop.getComponent(desktop.getNumComponents() - 1), &other);
    const std::string activate = IPC::ActivateWindowCommand(IPC::VTCMessage::CurrentTimestamp()).Serialize();
    EXPECT_EQ(Send("Foo", activate).GetError(), "unknown_client");
    EXPECT_EQ(desktop.getComponent(desktop.getNumComponents() - 1), &other);
    // The agent asks without waiting for a reply.
    IPC::IPCClient agent("SlccAgentClient", "SlccServer", 1, nullptr, 5000, false, false);
    ASSERT_FALSE(agent.Send(activate, true));
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return desktop.getComponent(desktop.getNumComponents() - 1) ==
                   static_cast<juce::Component*>(application.get());
        }));
}
