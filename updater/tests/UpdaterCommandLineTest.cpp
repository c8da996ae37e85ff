#include "updater/src/UpdaterCommandLine.h"
#include "updater/src/UpdaterRelaunch.h"

#include "UpdateManager/src/ApplicationUpdate.h"
#include "UpdateManager/tests/ResourceTestServer.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "basictools/StandardFolders.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Corvane::Updater::UpdaterCommandLine;
namespace fs = std::filesystem;

namespace
{
std::string UpdaterProgram()
{
    const char* build = std::getenv("SL_TEST_BINARY_DIR");
    return std::string(build != nullptr ? build : ".") + "/bin/updater.app/Contents/MacOS/updater";
}

std::string Usage()
{
    std::ostringstream out;
    UpdaterCommandLine::PrintUsage(out);
    return out.str();
}

// A script that writes each argument it receives on a line of its own.
std::string RecordingScript(Corvane::Testing::TempFolder& folder)
{
    const std::string script =
        folder.Write("record.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                      folder.Path("recorded") + "\"\n");
    ::chmod(script.c_str(), 0755);
    return script;
}
} // namespace

TEST(UpdaterCommandLine, OptionsValuesAndRelaunchArguments)
{
    using Args = std::vector<std::string>;
    struct Case
    {
        Args arguments;
        bool usable;
        std::string sku, server, affinity;
        Args relaunch;
    };
    const Case cases[] = {
        {{}, false, "", "", "", {}},
        {{"--product-sku"}, false, "", "", "", {}},
        {{"--product-sku", "A", "--server"}, false, "A", "", "", {}},
        {{"--product-sku", "A", "--affinity"}, false, "A", "", "", {}},
        {{"--server", "https://s"}, false, "", "https://s", "", {}},
        {{"--product-sku", ""}, false, "", "", "", {}},
        {{"--product-sku", "A", "--product-sku", "B"}, true, "B", "", "", {}},
        // A value is the next argument whatever it looks like; unknown arguments are skipped.
        {{"-x", "--server", "--affinity", "--product-sku", "A"}, true, "A", "--affinity", "", {}},
        {{"--product-sku", "A", "--"}, true, "A", "", "", {}},
        {{"--product-sku", "A", "--affinity", "beta", "--", "/Apps/X", "--serial", "S 1", "--product-sku",
          "\"q\""},
         true,
         "A",
         "",
         "beta",
         {"/Apps/X", "--serial", "S 1", "--product-sku", "\"q\""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const auto parsed = UpdaterCommandLine::Parse(c.arguments);
        EXPECT_EQ(c.usable, parsed.usable);
        EXPECT_EQ(c.sku, parsed.productSku);
        EXPECT_EQ(c.server, parsed.server);
        EXPECT_EQ(c.affinity, parsed.affinity);
        EXPECT_EQ(c.relaunch, parsed.relaunchArguments);
    }
}

TEST(UpdaterProgram, ShowsItsUsageWhenTheProductOrAValueIsMissing)
{
    EXPECT_EQ("Usage: updater --product-sku SKU [--server URL] [--affinity AFFINITY] [-- RELAUNCH_ARG "
              "[RELAUNCH_ARG ...]]\nExample: updater --product-sku myproduct --affinity staging -- "
              "\"/Application/Corvane/My Product.app\" myarg1 myarg2\n",
              Usage());
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"--product-sku"},
                                                         {"--product-sku", "A", "--server"},
                                                         {"--product-sku", "A", "--affinity"},
                                                         {"--server", "https://s", "--", "/bin/true"}};
    for (const auto& arguments : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        std::vector<std::string> argv{UpdaterProgram()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const auto run = Corvane::Testing::RunProgram(argv);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ(Usage(), run.out);
    }
}

TEST(UpdaterProgram, AProductTheServerDoesNotKnowEndsWithoutRelaunch)
{
    Corvane::Testing::TempFolder folder("updater-unknown", Corvane::Testing::TempFolder::AsRoot::Yes);
    const std::string script = RecordingScript(folder);
    // Plain HTTP is refused like any unreachable server: the product stays unknown.
    const auto run = Corvane::Testing::RunProgram(
        {UpdaterProgram(), "--product-sku", "nothing", "--server", "http://127.0.0.1:9", "--", script, "a"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fs::exists(folder.Path("recorded")));
}

TEST(UpdaterRelaunch, TheCommandReceivesItsArgumentsByteForByte)
{
    Corvane::Testing::TempFolder folder("updater-relaunch");
    const std::string script = RecordingScript(folder);
    const std::vector<std::string> arguments{script,       "--serial",        "S 1",
                                             "\"quoted\"", "caf\xc3\xa9\xff", "--disable-auto-update"};
    const auto runChild = [](const std::vector<std::string>& command)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            Corvane::Updater::Relaunch(command);
            ::_exit(97); // only reached when the program could not be executed
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(0, runChild(arguments));
    EXPECT_EQ("--serial\nS 1\n\"quoted\"\ncaf\xc3\xa9\xff\n--disable-auto-update\n", folder.Read("recorded"));

    // No search path and no quote stripping: these are not programs.
    EXPECT_EQ(97, runChild({"sh", "-c", "true"}));
    EXPECT_EQ(97, runChild({"\"" + script + "\""}));
}

TEST(UpdaterProgram, TheControlCentersHandOverFindsTheBuiltUpdater)
{
    Corvane::Testing::TempFolder folder("updater-handover", Corvane::Testing::TempFolder::AsRoot::Yes);
    auto server = UpdateTest::TrustedServer();
    server->SetResources("soft", {R"({"product_sku":"slcc","version":"9.0","permalink":"https://h/slcc.zip",)"
                                  R"("resources_site_link":"https://h/"})"});
    const std::string programs =
        fs::path(UpdaterProgram()).parent_path().parent_path().parent_path().parent_path();
    Corvane::UpdateManager::ApplicationUpdate update("SonicLoom Control", "slcc", programs, "1.0.0",
                                                     server->BaseUrl(), "");
    EXPECT_TRUE(update.updateAvailable);

    // The installed product's data folder, where the updater is copied to.
    std::string dataFolder;
    Corvane::GetStandardFolderPath(0, dataFolder);
    fs::create_directories(dataFolder + "Corvane/SonicLoom Control");
    std::vector<std::string> handedOver;
    Corvane::UpdateManager::ApplicationUpdate::SetProcessReplacer(
        [&](const std::string&, const std::vector<std::string>& arguments) { handedOver = arguments; });
    update.LaunchUpdaterTool("/opt/sl/slcc", {"--serial", "S 1"});
    Corvane::UpdateManager::ApplicationUpdate::SetProcessReplacer(nullptr);
    ASSERT_EQ(9u, handedOver.size());
    EXPECT_EQ((std::vector<std::string>{"--product-sku", "slcc", "--server", server->BaseUrl(), "--",
                                        "/opt/sl/slcc", "--serial", "S 1"}),
              std::vector<std::string>(handedOver.begin() + 1, handedOver.end()));
    // The copy is the updater program itself, ready to run.
    const auto run = Corvane::Testing::RunProgram({handedOver[0]});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_EQ(Usage(), run.out);
}
