#include "UpdateManager/src/UpdateManager.h"
#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/src/HttpClient.h"
#include "UpdateManager/tests/FakeInstallTools.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

namespace
{
std::string Resource(const std::string& sku, const std::string& version, const std::string& permalink,
                     const std::string& checksum, std::size_t size)
{
    return R"({"product_sku":")" + sku + R"(","name":")" + sku + R"(","version":")" + version +
           R"(","permalink":")" + permalink + R"(","checksum":")" + checksum + R"(","size":")" +
           std::to_string(size) + R"(","resources_site_link":"https://example.invalid/)" + sku + R"("})";
}

template <class E> class Recorder : public IEventListener<E>
{
public:
    void OnEvent(const E& event) override { events.push_back(event); }
    std::vector<E> events;
};

class UpdateManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = TrustedServer();
        content = RandomContent(400000, 3);
        server->AddFile("fw-2.0.bin", content);
        WriteFile(root.path + "/source", content);
        checksum = Md5SumOf(root.path + "/source");
    }

    void Describe(const std::string& sku, const std::string& version, const std::string& file,
                  const std::string& sum)
    {
        resources.push_back(Resource(sku, version, server->FileUrl(file), sum, content.size()));
        server->SetResources("firmware", resources);
    }

    // State passes until the product leaves the download state.
    std::uint32_t PassUntilSettled(UpdateManager& manager, const ProductKey& key)
    {
        for (int i = 0; i < 2000; ++i)
        {
            manager.UpdateProductStates();
            const auto state = manager.GetProductInfo(key).installer.GetState();
            if (state != StateDownloading)
                return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return manager.GetProductInfo(key).installer.GetState();
    }

    TempRoot root;
    CapturedLog log;
    std::unique_ptr<ResourceTestServer> server;
    std::vector<std::string> resources;
    std::string content;
    std::string checksum;
};
} // namespace

TEST_F(UpdateManagerTest, LookupsAndAliases)
{
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    EXPECT_EQ(1, log.Count(" Initialize UpdateManager"));
    try
    {
        manager.GetProductInfo("slcc", "soft");
        FAIL() << "an unknown product must throw";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ("map::at:  key not found", e.what());
    }
    manager.SetDescriptionsEnabled(false);
    manager.GetProductDescriptions({ProductInfo({"a", "firmware", "0"}, "A", "1.0"),
                                    ProductInfo({"b", "firmware", "0"}, "B", "1.0"),
                                    ProductInfo({"c", "firmware", "1"}, "C", "1.0")});
    EXPECT_TRUE(server->Requests().empty());
    manager.AddAlias({"b", "firmware", "0"}, {"a", "firmware", "0"});
    EXPECT_EQ("A", manager.GetProductInfo("b", "firmware").description.name);
    EXPECT_THROW(manager.GetProductInfo("c", "firmware"), std::out_of_range);
    EXPECT_EQ("C", manager.GetProductInfo(ProductKey("c", "firmware", "1")).description.name);
}

TEST_F(UpdateManagerTest, DescriptionRequestsGroupedByType)
{
    server->SetResources(
        "soft", {Resource("x", "2.0", "https://h/x.pkg", "", 1), Resource("ghost", "1.0", "", "", 1)});
    server->SetRawAnswer("firmware", "{ not json");
    UpdateManager manager("", server->BaseUrl(), "", 0, {{"X-Custom", "yes"}});
    manager.GetProductDescriptions({ProductInfo({"x", "soft", "0"}, "X", "1.0"),
                                    ProductInfo({"fw", "firmware", "0"}, "FW", "1.0"),
                                    ProductInfo({"y", "soft", "0"}, "Y", "1.0")});
    const auto requests = server->Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("/api/resources/firmware/fw,0/latest?architecture=intel", requests[0].target);
    EXPECT_EQ("/api/resources/soft/x,0;y,0/latest?architecture=intel", requests[1].target);
    EXPECT_EQ("yes", requests[1].headers.at("X-Custom"));
    EXPECT_EQ("2.0", manager.GetProductInfo("x", "soft").description.latestVersion);
    EXPECT_TRUE(log.Contains("Invalid json format Response: "));
    EXPECT_TRUE(log.Contains(" Could not get product information for fw,0: invalid response"));
    EXPECT_TRUE(log.Contains("Server gave an unknown sku/product_id: \n[LOG] ## sku = ghost"));
    EXPECT_THROW(manager.GetProductInfo("ghost", "soft"), std::out_of_range);
}

TEST_F(UpdateManagerTest, ServerDownIsLoggedOnceAndNothingElseIsAsked)
{
    UpdateManager manager("", "https://localhost:" + std::to_string(ResourceTestServer::ClosedPort()), "", 0,
                          {});
    manager.GetProductDescriptions(
        {ProductInfo({"x", "soft", "0"}, "X", "1.0"), ProductInfo({"fw", "firmware", "0"}, "FW", "1.0")});
    EXPECT_EQ(1, log.Count(" Could not connect to resources server."));
    EXPECT_EQ("", manager.GetProductInfo("x", "soft").description.latestVersion);
}

TEST_F(UpdateManagerTest, InterruptedDownloadResumesAndIsConfirmed)
{
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    Recorder<ProductChangedEvent> changes;
    Recorder<DownloadProgressEvent> progress;
    manager.AddListener(&changes);
    manager.AddListener(&progress);
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    ProductEntry& entry = manager.GetProductInfo(key);
    EXPECT_EQ(StateUpdateNeeded, entry.installer.GetState());
    const std::string file = entry.installer.installerFile;
    EXPECT_EQ(manager.GetTemporaryFolder() + "/fw-2.0.bin", file);

    server->faults.drops = 1;
    server->faults.dropMin = 100000;
    server->faults.dropMax = 300000;
    ASSERT_TRUE(manager.LaunchDownload(key, 0, "", ""));
    EXPECT_EQ(StateDownloading, entry.installer.GetState());
    EXPECT_EQ(StateDownloadInterrupted, PassUntilSettled(manager, key));
    ASSERT_FALSE(progress.events.empty());
    EXPECT_TRUE(progress.events.back().interrupted);

    // The folder that holds downloads is the user's alone.
    struct stat info = {};
    ASSERT_EQ(0, ::stat(manager.GetTemporaryFolder().c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);

    const std::int64_t partial = static_cast<std::int64_t>(GetFileSize(file));
    ASSERT_TRUE(manager.LaunchDownload(key, 0, "", ""));
    EXPECT_EQ(StateInstallerAvailable, PassUntilSettled(manager, key));
    EXPECT_EQ("bytes=" + std::to_string(partial - 32768) + "-",
              server->Requests().back().headers.at("Range"));
    EXPECT_EQ(checksum, ComputeFileMd5(file));
    EXPECT_TRUE(fs::exists(file + ".confirm"));
    EXPECT_TRUE(progress.events.back().complete);
    EXPECT_TRUE(log.Contains(
        "State for product fw (firmware,0) switch from download in progress to installer available"));

    // A later pass keeps the confirmed download.
    changes.events.clear();
    manager.UpdateProductStates();
    EXPECT_EQ(StateInstallerAvailable, entry.installer.GetState());
    EXPECT_TRUE(changes.events.empty());
    manager.RemoveListener(&changes);
    manager.RemoveListener(&progress);
}

TEST_F(UpdateManagerTest, BadChecksumGivesDownloadError)
{
    Describe("fw", "2.0", "fw-2.0.bin", std::string(32, 'a'));
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    const std::string file = manager.GetProductInfo(key).installer.installerFile;
    ASSERT_TRUE(manager.LaunchDownload(key, 0, "", ""));
    EXPECT_EQ(StateDownloadError, PassUntilSettled(manager, key));
    EXPECT_TRUE(log.Contains("Bad checksum for " + file));
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(UpdateManagerTest, LaunchRefusalsAndRestart)
{
    Describe("fw", "1.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    EXPECT_FALSE(manager.LaunchDownload({"nope", "firmware", "0"}, 0, "", ""));
    EXPECT_TRUE(log.Contains("Could not find product info for nope while launching download"));
    EXPECT_FALSE(manager.StopDownload({"nope", "firmware", "0"}));
    EXPECT_FALSE(manager.LaunchDownload(key, 0, "", ""));
    EXPECT_TRUE(log.Contains(" Attempt to launch download for FW (firmware/fw,0) but status is up-to-date"));
    EXPECT_TRUE(manager.LaunchDownload(key, UpdateManager::Restart, "", ""));
    EXPECT_EQ(StateDownloading, manager.GetProductInfo(key).installer.GetState());
    manager.StopDownload(key);
}

TEST_F(UpdateManagerTest, OneAtATimeQueue)
{
    server->AddFile("a.bin", content);
    server->AddFile("b.bin", content);
    server->AddFile("c.bin", content);
    server->faults.dripMilliseconds = 20;
    resources = {Resource("a", "2.0", server->FileUrl("a.bin"), checksum, content.size()),
                 Resource("b", "2.0", server->FileUrl("b.bin"), checksum, content.size()),
                 Resource("c", "2.0", server->FileUrl("c.bin"), checksum, content.size())};
    server->SetResources("firmware", resources);
    UpdateManager manager("", server->BaseUrl(), "", 1, {});
    const ProductKey a("a", "firmware", "0"), b("b", "firmware", "0"), c("c", "firmware", "0");
    for (const auto& key : {a, b, c})
        manager.RefreshProductDescription(ProductInfo(key, key.id, "1.0"));
    ASSERT_TRUE(manager.LaunchDownload(a, 0, "", ""));
    ASSERT_TRUE(manager.LaunchDownload(b, 0, "", ""));
    EXPECT_EQ(StateDownloading, manager.GetProductInfo(a).installer.GetState());
    EXPECT_EQ(StateWaitingForDownloads, manager.GetProductInfo(b).installer.GetState());
    ASSERT_TRUE(manager.LaunchDownload(b, 0, "", ""));
    EXPECT_EQ(2u, manager.GetDownloadQueue().size());
    ASSERT_TRUE(manager.LaunchDownload(c, UpdateManager::Priority, "", ""));
    EXPECT_EQ(StateDownloading, manager.GetProductInfo(c).installer.GetState());
    const auto& queue = manager.GetDownloadQueue();
    ASSERT_EQ(3u, queue.size());
    EXPECT_EQ(c, queue[0].key);
    EXPECT_EQ(a, queue[1].key);
    EXPECT_EQ(b, queue[2].key);
    manager.StopDownload(c);
}

TEST_F(UpdateManagerTest, DownloadNamesStayInTheDownloadFolder)
{
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const std::string folder = manager.GetTemporaryFolder() + "/";
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/p/setup.pkg?token=abc", "setup.pkg"},
        {"https://h/p/", "download"},
        {"https://h/..", "_."},
        {"https://h/..%2F..%2Fetc%2Fpasswd", "_._2F.._2Fetc_2Fpasswd"},
        {"no-slash", "no-slash"},
        {"https://h/a b\\c", "a_b_c"},
    };
    for (const auto& [url, name] : cases)
    {
        SCOPED_TRACE(url);
        EXPECT_EQ(folder + name, manager.DownloadPathFor(url));
    }
}

TEST_F(UpdateManagerTest, DownloadedInstallerRunsThroughTheHelper)
{
    FakeInstallTools tools(root.path + "/volume");
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    ProductEntry& entry = manager.GetProductInfo(key);
    ASSERT_TRUE(manager.LaunchDownload(key, 0, "", ""));
    ASSERT_EQ(StateInstallerAvailable, PassUntilSettled(manager, key));

    ASSERT_TRUE(manager.LaunchInstall(key, true, "", "", ""));
    manager.UpdateProductStates();
    for (int i = 0; i < 2000 && (entry.installer.IsBusy() || entry.installer.GetState() == StateInstalling);
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(StateInstallComplete, entry.installer.GetState());
    // The shared installer folder is asked for first, then the verified download is installed.
    std::lock_guard<std::mutex> lock(tools.helper->mutex);
    ASSERT_EQ(2u, tools.helper->commands.size());
    EXPECT_EQ("CREAVTC", tools.helper->commands[0].verb);
    EXPECT_EQ("INSTALL", tools.helper->commands[1].verb);
    EXPECT_EQ(entry.installer.installerFile, tools.helper->commands[1].path);
}

TEST_F(UpdateManagerTest, ScannedProductsTakeTheInstalledVersionFound)
{
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    WriteFile(root.path + "/fw.json", R"({"version": "2.0"})");
    WriteFile(root.path + "/scanner.json", R"({"scanner": [{"sku": "fw", "type": "firmware", "name": "FW",
        "rules": [{"json": ")" + root.path + R"(/fw.json"}]}]})");
    UpdateManager manager(root.path + "/scanner.json", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.UpdateProductStates();
    EXPECT_EQ("2.0", manager.GetProductInfo(key).description.installedVersion);
    EXPECT_EQ("2.0", manager.GetProductInfo(key).description.latestVersion);
    // Gone from the disk: the next pass sees it as not installed.
    fs::remove(root.path + "/fw.json");
    manager.UpdateProductStates();
    EXPECT_EQ("not_installed", manager.GetProductInfo(key).description.installedVersion);
}

TEST_F(UpdateManagerTest, FinishedInstallationsArePublishedOnTheCallersTurn)
{
    FakeInstallTools tools(root.path + "/volume");
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    Recorder<InstallFinishedEvent> finished;
    Recorder<ProductChangedEvent> changed;
    manager.AddListener(&finished);
    manager.AddListener(&changed);
    ASSERT_TRUE(manager.LaunchDownload(key, 0, "", ""));
    ASSERT_EQ(StateInstallerAvailable, PassUntilSettled(manager, key));
    ASSERT_TRUE(manager.LaunchInstall(key, true, "", "", ""));
    log.Clear();
    for (int i = 0; i < 2000 && finished.events.empty(); ++i)
    {
        manager.UpdateProductStates();
        manager.ProcessCompletedInstalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(1u, finished.events.size());
    EXPECT_EQ(key, finished.events[0].key);
    EXPECT_TRUE(finished.events[0].success);
    EXPECT_FALSE(finished.events[0].uninstall);
    EXPECT_FALSE(changed.events.empty());
    EXPECT_EQ(StateUpToDate, manager.GetProductInfo(key).installer.GetState());
    EXPECT_TRUE(log.Contains("Installation of FW complete with status install complete"));
    EXPECT_TRUE(log.Contains("Install of product 'firmware/fw,0' succeeded with new status up-to-date"));
    // Taken once: a later call publishes nothing again.
    manager.ProcessCompletedInstalls();
    EXPECT_EQ(1u, finished.events.size());
    manager.RemoveListener(&finished);
    manager.RemoveListener(&changed);
}

TEST_F(UpdateManagerTest, InstallsAreOnlyLaunchedForAvailableInstallers)
{
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    Installer& installer = manager.GetProductInfo(key).installer;

    EXPECT_FALSE(manager.LaunchInstall(ProductKey("zz", "firmware", "0"), true, "", "", ""));
    EXPECT_TRUE(log.Contains("Could not find product info for zz while launching install"));
    const std::uint32_t refused[] = {StateUpdateNeeded, StateInstalling, StateInstallerStart};
    for (const auto state : refused)
    {
        SCOPED_TRACE(state);
        log.Clear();
        installer.SetState(state);
        EXPECT_FALSE(manager.LaunchInstall(key, true, "", "", ""));
        EXPECT_EQ(state, installer.GetState());
        EXPECT_TRUE(log.Contains("Attempt to launch installer for FW (fw) but installer is not available."));
    }
    for (const auto state : {StateInstallerAvailable, StateInstallError})
    {
        SCOPED_TRACE(state);
        installer.SetState(state);
        EXPECT_TRUE(manager.LaunchInstall(key, state == StateInstallError, "note", "", "kind"));
        EXPECT_EQ(StateInstallerStart, installer.GetState());
        EXPECT_EQ(state == StateInstallError, installer.silent);
        EXPECT_EQ("note", installer.runNote);
        EXPECT_EQ("kind", installer.selectedKind);
    }
}

TEST_F(UpdateManagerTest, AKnownProductIsDescribedAgainByItsKey)
{
    Describe("fw", "2.0", "fw-2.0.bin", checksum);
    UpdateManager manager("", server->BaseUrl(), "", 0, {});
    const ProductKey key("fw", "firmware", "0");
    EXPECT_FALSE(manager.RefreshProductDescription(key));
    manager.RefreshProductDescription(ProductInfo(key, "FW", "1.0"));
    resources.clear();
    Describe("fw", "3.1", "fw-2.0.bin", checksum);
    manager.AddAlias(ProductKey("old-fw", "firmware", "0"), key);

    EXPECT_TRUE(manager.RefreshProductDescription(ProductKey("old-fw", "firmware", "0")));
    const ProductEntry& entry = manager.GetProductInfo(key);
    EXPECT_EQ("3.1", entry.description.latestVersion);
    EXPECT_EQ("1.0", entry.description.installedVersion);
    EXPECT_EQ("FW", entry.description.name);
    EXPECT_EQ(1u, manager.GetProducts().size());
}
