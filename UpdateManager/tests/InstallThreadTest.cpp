#include "UpdateManager/src/InstallThread.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/src/Installer.h"
#include "UpdateManager/src/UpdateManager.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;

namespace
{
bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 1000; ++i)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

class InstallThreadTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallThread::SetIdlePeriod(std::chrono::milliseconds(20)); }
    void TearDown() override { InstallThread::SetIdlePeriod(std::chrono::milliseconds(500)); }

    TempRoot root;
    CapturedLog log;
};
} // namespace

TEST_F(InstallThreadTest, FullQueueRejectsAndRecovers)
{
    InstallThread::SetIdlePeriod(std::chrono::milliseconds(300));
    std::vector<Installer> installers(130);
    for (auto& installer : installers)
        installer.SetState(StateUpToDate); // nothing to do for the worker
    InstallThread thread;
    // The worker found the queue empty and takes its idle nap meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (std::size_t i = 0; i < 128; ++i)
        ASSERT_TRUE(thread.Push(&installers[i], 1));
    installers[128].installerFile = "/x/last.pkg";
    EXPECT_FALSE(thread.Push(&installers[128], 1));
    EXPECT_TRUE(log.Contains("Installer command for /x/last.pkg failed to be pushed in the queue."));
    EXPECT_FALSE(thread.Push(nullptr, 1));
    EXPECT_TRUE(WaitFor([&] { return thread.Push(&installers[129], 1); }));
}

TEST_F(InstallThreadTest, NothingIsInstalledWithoutAMatchingChecksum)
{
    WriteFile(root.path + "/setup.pkg", "payload");
    struct Case
    {
        const char* name;
        std::string file;
        std::string checksum;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", root.path + "/missing.pkg", "x",
         "Installer file does not exist on disk:\n" + root.path + "/missing.pkg\n"},
        {"no checksum", root.path + "/setup.pkg", "",
         "No checksum was published for this download, so it was not installed: " + root.path +
             "/setup.pkg\n"},
        {"wrong checksum", root.path + "/setup.pkg", std::string(32, '0'),
         "Checksum failed " + root.path + "/setup.pkg\n"},
    };
    InstallThread thread;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Installer installer;
        installer.installerFile = c.file;
        installer.expectedChecksum = c.checksum;
        installer.errorText = "old";
        installer.SetState(StateInstalling);
        ASSERT_TRUE(thread.Push(&installer, 1));
        // The worker still reads the installer to record the finished installation after its state
        // changes: the installer may go only once the worker has let go of it.
        ASSERT_TRUE(WaitFor(
            [&] { return installer.GetState() != StateInstalling && !thread.IsHandling(&installer); }));
        EXPECT_EQ(StateInstallError, installer.GetState());
        EXPECT_FALSE(installer.IsBusy());
        EXPECT_EQ(c.message, installer.errorText);
    }
}

TEST_F(InstallThreadTest, SharedBetweenManagersAndForgetsTheGoneOnes)
{
    WriteFile(root.path + "/setup.pkg", "payload");
    const ProductKey key("p", "firmware", "0");
    auto queueInstall = [&](UpdateManager& manager) -> Installer&
    {
        manager.SetDescriptionsEnabled(false);
        manager.GetProductDescriptions({ProductInfo(key, "P", "1.0")});
        Installer& installer = manager.GetProductInfo(key).installer;
        installer.installerFile = root.path + "/setup.pkg";
        installer.expectedChecksum = std::string(32, '0');
        installer.SetState(StateInstallerStart);
        manager.UpdateProductStates();
        return installer;
    };
    UpdateManager longLived("", "https://localhost:1", "", 0, {});
    Installer* installer = nullptr;
    {
        // The short-lived manager's installer goes away with it while it may still be queued.
        UpdateManager shortLived("", "https://localhost:1", "mac", 0, {});
        queueInstall(shortLived);
        installer = &queueInstall(longLived);
        EXPECT_EQ(StateInstalling, installer->GetState());
        EXPECT_TRUE(longLived.IsBusy());
        EXPECT_TRUE(longLived.IsInstalling());
    }
    // The thread the long-lived manager relies on survived the other one.
    EXPECT_TRUE(WaitFor([&] { return installer->GetState() == StateInstallError; }));
    EXPECT_TRUE(log.Contains("Start install thread"));
}
