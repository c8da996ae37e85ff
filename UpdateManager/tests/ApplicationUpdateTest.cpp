#include "UpdateManager/src/ApplicationUpdate.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "basictools/StandardFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

namespace
{
class ApplicationUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override { server = TrustedServer(); }
    void TearDown() override
    {
        SetOperatingSystemVersion("");
        ApplicationUpdate::SetProcessReplacer(nullptr);
    }

    void Offer(const std::string& version, const std::string& maxSystem = "")
    {
        server->SetResources("soft",
                             {R"({"product_sku":"slcc","version":")" + version +
                              R"(","permalink":"https://h/slcc.zip","resources_site_link":"https://h/",)"
                              R"("platform_min_version":"10.13","platform_max_version":")" +
                              maxSystem + R"("})"});
    }

    TempRoot root;
    CapturedLog log;
    std::unique_ptr<ResourceTestServer> server;
};
} // namespace

TEST_F(ApplicationUpdateTest, UpdateKindFromTheLatestVersion)
{
    struct Case
    {
        const char* name;
        const char* latest;
        const char* maxSystem;
        std::int32_t kind;
        bool available;
    };
    const Case cases[] = {
        {"newer", "2.1.0", "", 1, true},
        {"equal", "2.0.0", "", 0, false},
        {"older", "1.9", "", 0, false},
        {"newer within the system range", "2.1.0", "10.15", 1, true},
        {"newer but not for this system", "2.1.0", "10.14", 2, false},
    };
    SetOperatingSystemVersion("10.15.7");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Offer(c.latest, c.maxSystem);
        log.Clear();
        ApplicationUpdate update("SonicLoom Control Rizovi", "slcc", "/res", "2.0.0", server->BaseUrl(), "");
        EXPECT_EQ(c.kind, update.updateKind);
        EXPECT_EQ(c.available, update.updateAvailable);
        EXPECT_TRUE(log.Contains(std::string("Latest Available version:") + c.latest));
        EXPECT_EQ("/res/", update.resourcesFolder);
        const auto request = server->Requests().back();
        EXPECT_EQ("/api/resources/soft/slcc,0/mac/latest?architecture=intel", request.target);
        EXPECT_EQ(0u, request.headers.count(ApplicationUpdate::AffinityHeaderName()));
    }
}

TEST_F(ApplicationUpdateTest, AffinityTravelsAsHeaderAndArgument)
{
    Offer("3.0");
    ApplicationUpdate update("SonicLoom Control Rizovi", "slcc", root.path + "/res/", "2.0",
                             server->BaseUrl(), "beta");
    EXPECT_EQ("beta", server->Requests().back().headers.at(ApplicationUpdate::AffinityHeaderName()));

    const std::string bundle = root.path + "/res/updater.app/Contents/MacOS";
    fs::create_directories(bundle);
    WriteFile(bundle + "/updater", "new");
    std::string dataFolder;
    Corvane::GetStandardFolderPath(0, dataFolder);
    const std::string destination = dataFolder + "Corvane/SonicLoom Control Rizovi/temp";
    fs::create_directories(destination + "/updater.app/stale");

    std::string program;
    std::vector<std::string> arguments;
    ApplicationUpdate::SetProcessReplacer(
        [&](const std::string& p, const std::vector<std::string>& a)
        {
            program = p;
            arguments = a;
        });
    EXPECT_TRUE(update.LaunchUpdaterTool("/opt/sl/slcc", {"--serial", "A \"B\""}));
    EXPECT_EQ(destination + "/updater.app/Contents/MacOS/updater", program);
    const std::vector<std::string> expected{program,           "--product-sku", "slcc",   "--server",
                                            server->BaseUrl(), "--affinity",    "beta",   "--",
                                            "/opt/sl/slcc",    "--serial",      "A \"B\""};
    EXPECT_EQ(expected, arguments);
    EXPECT_EQ("new", ReadFile(program));
    EXPECT_FALSE(fs::exists(destination + "/updater.app/stale"));
    EXPECT_TRUE(log.Contains("Failed to launch the Auto Update."));
}

TEST_F(ApplicationUpdateTest, ServerDownOrUpdaterMissing)
{
    ApplicationUpdate update("SonicLoom Control Rizovi", "slcc", root.path, "2.0",
                             "https://localhost:" + std::to_string(ResourceTestServer::ClosedPort()), "");
    EXPECT_TRUE(log.Contains(" Could not connect to resources server."));
    EXPECT_EQ(0, update.updateKind);
    EXPECT_FALSE(update.updateAvailable);
    bool replaced = false;
    ApplicationUpdate::SetProcessReplacer([&](const std::string&, const std::vector<std::string>&)
                                          { replaced = true; });
    EXPECT_FALSE(update.LaunchUpdaterTool("/opt/sl/slcc", {}));
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(log.Contains("Updater tool not found."));
    EXPECT_TRUE(log.Contains("Aborting Auto Update."));
}
