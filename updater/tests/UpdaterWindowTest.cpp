#include "updater/src/UpdaterWindow.h"
#include "updater/src/JUCEUpdaterApplication.h"
#include "updater/src/UpdaterLookAndFeel.h"
#include "updater/tests/UpdaterTestSupport.h"

#include "UpdateManager/src/UpdateManager.h"
#include "UpdateManager/tests/FakeInstallTools.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Corvane::UpdateManager;
using Corvane::Updater::JUCEUpdaterApplication;
using Corvane::Updater::UpdaterWindow;

namespace
{
std::string Resource(const std::string& sku, const std::string& url, const std::string& checksum,
                     std::size_t size)
{
    return R"({"product_sku":")" + sku + R"(","name":")" + sku + R"(","version":"2.0","permalink":")" + url +
           R"(","checksum":")" + checksum + R"(","size":")" + std::to_string(size) +
           R"(","resources_site_link":"https://example.invalid/)" + sku + R"("})";
}

class UpdaterWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        server = UpdateTest::TrustedServer();
        content = UpdateTest::RandomContent(200000, 7);
        server->AddFile("X-2.0.pkg", content);
        UpdateTest::WriteFile(root.path + "/source", content);
        checksum = UpdateTest::Md5SumOf(root.path + "/source");
    }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    void Describe(const std::string& file, const std::string& sum)
    {
        server->SetResources("soft", {Resource("X", server->FileUrl(file), sum, content.size())});
    }

    std::unique_ptr<UpdaterWindow> Open()
    {
        UpdaterWindow::Hooks hooks;
        hooks.exitProcess = [this](int status) { exitStatus = status; };
        hooks.quit = [this] { ++quits; };
        hooks.retryWait = std::chrono::milliseconds(1);
        hooks.timerMilliseconds = 1000000; // the test ticks by hand
        auto window = std::make_unique<UpdaterWindow>("X", server->BaseUrl(), "", hooks);
        EXPECT_TRUE(window->Start());
        return window;
    }

    // Timer ticks until the window asks to end or the condition holds.
    template <class Condition> void TickUntil(UpdaterWindow& window, Condition condition)
    {
        for (int i = 0; i < 2000 && quits == 0 && !condition(); ++i)
        {
            window.timerCallback();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    UpdateTest::TempRoot root;
    UpdateTest::CapturedLog log;
    UpdateTest::FakeInstallTools tools{root.path + "/volume"};
    Corvane::Updater::UpdaterLookAndFeel lookAndFeel;
    std::unique_ptr<ResourceTestServer> server;
    std::string content;
    std::string checksum;
    int exitStatus = -1;
    int quits = 0;
};
} // namespace

TEST_F(UpdaterWindowTest, InstallsTheLatestVersionSilentlyThenAsksForTheRelaunch)
{
    Describe("X-2.0.pkg", checksum);
    auto window = Open();
    EXPECT_EQ("Auto Update", window->getName().toStdString());
    EXPECT_EQ(46, window->getTitleBarHeight());
    EXPECT_EQ(juce::Rectangle<int>(0, 0, 500, 120), window->Panel().getLocalBounds());
    EXPECT_EQ(window->Panel().getLocalBounds(), window->getContentComponent()->getLocalBounds());
    EXPECT_EQ("Downloading latest version...", window->Panel().Message().getText().toStdString());
    UpdaterTest::SaveArtefact(window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f),
                              "window-downloading.png");

    TickUntil(*window, [] { return false; });
    EXPECT_LE(1, quits);
    EXPECT_EQ(-1, exitStatus);
    EXPECT_TRUE(window->IsInstallComplete());
    EXPECT_TRUE(log.Contains("Install of product 'soft/X,0' succeeded with new status up-to-date"));
    {
        std::lock_guard<std::mutex> lock(tools.helper->mutex);
        ASSERT_FALSE(tools.helper->commands.empty());
        EXPECT_EQ("INSTALL", tools.helper->commands.back().verb);
        EXPECT_EQ(window->Manager().GetProductInfo(window->Key()).installer.installerFile,
                  tools.helper->commands.back().path);
    }
    // After a completed installation the command is exactly what followed "--".
    const std::vector<std::string> relaunch{"/opt/cc", "--serial", "S 1"};
    EXPECT_EQ(relaunch, JUCEUpdaterApplication::RelaunchCommandAfter(*window, relaunch));
}

TEST_F(UpdaterWindowTest, PausedDownloadsAreRestartedFiveTimesInARowThenTheUpdateFails)
{
    // A file the server does not have: downloads start, and no pass of the states ever runs here.
    Describe("absent.pkg", checksum);
    struct Case
    {
        std::vector<std::uint32_t> states;
        int restarts;
        bool failed;
    };
    const Case cases[] = {
        {{StateDownloadPaused, StateDownloadPaused, StateDownloadPaused, StateDownloadPaused,
          StateDownloadPaused, StateDownloadPaused},
         5,
         true},
        {{StateDownloadInterrupted, StateDownloadPaused, StateDownloadInterrupted, StateDownloadPaused,
          StateDownloadPaused, StateDownloadInterrupted},
         5,
         true},
        {{StateDownloadPaused, StateDownloading, StateDownloadPaused, StateDownloadPaused,
          StateDownloadPaused, StateDownloadPaused, StateDownloadPaused},
         6,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.restarts);
        auto window = Open();
        log.Clear();
        Installer& installer = window->Manager().GetProductInfo(window->Key()).installer;
        for (const auto state : c.states)
        {
            installer.SetState(state);
            // The event's product is not looked at: the window reads its own.
            window->OnEvent(ProductChangedEvent{ProductKey("other", "soft", "0")});
        }
        EXPECT_EQ(c.restarts, log.Count(" Launch download for X (soft/X,0)"));
        EXPECT_EQ(c.failed, window->IsRelaunchRequested());
        EXPECT_EQ(std::string(c.failed ? "Update failed." : "Downloading latest version..."),
                  window->Panel().Message().getText().toStdString());
        if (c.failed)
        {
            EXPECT_EQ((std::vector<std::string>{"/opt/cc", "--disable-auto-update"}),
                      JUCEUpdaterApplication::RelaunchCommandAfter(*window, {"/opt/cc"}));
            window->timerCallback();
            EXPECT_EQ(1, quits);
        }
        quits = 0;
    }
}

TEST_F(UpdaterWindowTest, AWrongChecksumEndsTheUpdateWithoutInstalling)
{
    Describe("X-2.0.pkg", "0123456789abcdef0123456789abcdef");
    auto window = Open();
    TickUntil(*window, [] { return false; });
    EXPECT_LE(1, quits);
    EXPECT_TRUE(window->IsRelaunchRequested());
    EXPECT_FALSE(window->IsInstallComplete());
    EXPECT_EQ("Update failed.", window->Panel().Message().getText().toStdString());
    std::lock_guard<std::mutex> lock(tools.helper->mutex);
    for (const auto& command : tools.helper->commands)
        EXPECT_NE("INSTALL", command.verb);
    EXPECT_TRUE(tools.runner->calls.empty());
}

TEST_F(UpdaterWindowTest, AFailedInstallationOffersTheInstallerOrQuit)
{
    Describe("X-2.0.pkg", checksum);
    tools.helper->answer = [](const HelperCommand& command) { return command.verb != "INSTALL"; };
    tools.runner->answer = [](const std::vector<std::string>&)
    {
        Corvane::ICommandRunner::Result result;
        result.started = true;
        result.exitStatus = 1;
        return result;
    };
    auto window = Open();
    UpdaterWindow& w = *window;
    TickUntil(w, [&] { return w.Panel().Message().getText() == "Install failed."; });
    ASSERT_EQ("Install failed.", w.Panel().Message().getText().toStdString());
    EXPECT_EQ(0, quits);
    EXPECT_FALSE(w.Panel().Bar().isVisible());
    EXPECT_TRUE(w.Panel().LaunchButton().isVisible());
    EXPECT_TRUE(w.Panel().QuitButton().isVisible());
    EXPECT_EQ(juce::Rectangle<int>(70, 65, 110, 30), w.Panel().LaunchButton().getBounds());
    EXPECT_EQ(juce::Rectangle<int>(320, 65, 110, 30), w.Panel().QuitButton().getBounds());
    UpdaterTest::SaveArtefact(w.createComponentSnapshot(w.getLocalBounds(), true, 1.0f),
                              "window-install-failed.png");

    // Quit ends the loop and nothing is started afterwards.
    w.Panel().QuitButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(1, quits);
    EXPECT_TRUE(JUCEUpdaterApplication::RelaunchCommandAfter(w, {"/opt/cc"}).empty());

    // "Launch Installer" hands the verified download to the user through the opener.
    quits = 0;
    tools.runner->answer = nullptr;
    w.Panel().LaunchButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    TickUntil(w, [] { return false; });
    EXPECT_TRUE(w.IsInstallComplete());
    const std::string file = w.Manager().GetProductInfo(w.Key()).installer.installerFile;
    std::lock_guard<std::mutex> lock(tools.runner->mutex);
    ASSERT_FALSE(tools.runner->calls.empty());
    EXPECT_EQ((std::vector<std::string>{"opener", file}), tools.runner->calls.back());
}
