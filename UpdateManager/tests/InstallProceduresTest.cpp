#include "UpdateManager/src/InstallProcedures.h"
#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/Installer.h"
#include "UpdateManager/tests/FakeInstallTools.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "ziptool/src/ZipFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

namespace
{
using Result = Corvane::ICommandRunner::Result;

Result Exit(int status)
{
    Result result;
    result.started = true;
    result.exitStatus = status;
    return result;
}

class InstallProceduresTest : public ::testing::Test
{
protected:
    InstallProceduresTest() : tools(root.path + "/volume") {}

    // A downloaded file with its published checksum.
    std::string Download(const std::string& name, const std::string& content)
    {
        const std::string path = root.path + "/" + name;
        WriteFile(path, content);
        return path;
    }
    Installer FullInstaller(const std::string& file, bool silent)
    {
        Installer installer;
        installer.productKey = {"p", "firmware", "0"};
        installer.installerFile = file;
        installer.expectedChecksum = Md5SumOf(file);
        installer.silent = silent;
        installer.SetState(StateInstalling);
        return installer;
    }
    static std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        Corvane::ZipFile zip;
        for (const auto& [name, data] : entries)
        {
            std::istringstream in(data);
            zip.AddFile(name, in);
        }
        std::ostringstream out;
        out << zip;
        return out.str();
    }

    TempRoot root;
    CapturedLog log;
    FakeInstallTools tools;
};
} // namespace

TEST_F(InstallProceduresTest, FullInstallerOutcomes)
{
    const std::string pkg = Download("weird \"name\" & co.pkg", "package");
    struct Case
    {
        const char* name;
        bool silent;
        bool helperOk;
        int openerStatus;
        std::uint32_t state;
        std::size_t helperCalls;
        std::size_t openerCalls;
    };
    const Case cases[] = {
        {"silent through the helper", true, true, 0, StateInstallComplete, 1, 0},
        {"silent failed, opened for the user", true, false, 0, StateInstallComplete, 1, 1},
        {"silent failed, opener failed", true, false, 3, StateInstallError, 1, 1},
        {"interactive", false, true, 0, StateInstallComplete, 0, 1},
        {"interactive, opener failed", false, true, 1, StateInstallError, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tools.helper->commands.clear();
        tools.runner->calls.clear();
        tools.helper->answer = [&](const HelperCommand&) { return c.helperOk; };
        tools.runner->answer = [&](const std::vector<std::string>&) { return Exit(c.openerStatus); };
        Installer installer = FullInstaller(pkg, c.silent);
        InstallProduct(installer);
        EXPECT_EQ(c.state, installer.GetState());
        EXPECT_FALSE(installer.IsBusy());
        ASSERT_EQ(c.helperCalls, tools.helper->commands.size());
        ASSERT_EQ(c.openerCalls, tools.runner->calls.size());
        if (c.helperCalls)
        {
            // The path travels as it is, quotes and all.
            EXPECT_EQ("INSTALL", tools.helper->commands[0].verb);
            EXPECT_EQ(pkg, tools.helper->commands[0].path);
        }
        if (c.openerCalls)
        {
            EXPECT_EQ((std::vector<std::string>{"opener", pkg}), tools.runner->calls[0]);
        }
        if (c.state == StateInstallError)
        {
            EXPECT_EQ("\nInstall failed " + pkg + "\n", installer.errorText);
        }
    }
    EXPECT_TRUE(log.Contains("Install firstly failed with silent install then succeed for installer " + pkg));
}

TEST_F(InstallProceduresTest, NothingUnverifiedIsRun)
{
    const std::string pkg = Download("setup.pkg", "package");
    Installer wrong = FullInstaller(pkg, true);
    wrong.expectedChecksum = Md5SumOf(pkg).substr(1) + "0";
    Installer none = FullInstaller(pkg, true);
    none.expectedChecksum.clear();
    // A link to a verified file could be turned elsewhere between the check and the run.
    fs::create_symlink(pkg, root.path + "/link.pkg");
    Installer link = FullInstaller(pkg, true);
    link.installerFile = root.path + "/link.pkg";
    for (Installer* installer : {&wrong, &none, &link})
    {
        InstallProduct(*installer);
        EXPECT_EQ(StateInstallError, installer->GetState());
        const std::string expected =
            installer == &none ? "No checksum was published for this download, so it was not installed: "
                               : "Checksum failed ";
        EXPECT_EQ(expected + installer->installerFile + "\n", installer->errorText);
    }
    EXPECT_TRUE(tools.helper->commands.empty());
    EXPECT_TRUE(tools.runner->calls.empty());
}

TEST_F(InstallProceduresTest, ZipInstallersAreOnlyExtracted)
{
    const std::string target = root.path + "/target";
    const std::string good = Download("good.zip", Zip({{"dir/file.txt", "hello"}}));
    ASSERT_TRUE(WriteConfirmFile(Installer(), "", ".zip", good));
    Installer installer = FullInstaller(good, true);
    installer.extractionFolder = target;
    InstallProduct(installer);
    EXPECT_EQ(StateInstallComplete, installer.GetState());
    EXPECT_EQ("hello", ReadFile(target + "/dir/file.txt"));
    EXPECT_TRUE(tools.helper->commands.empty());
    EXPECT_TRUE(tools.runner->calls.empty());

    for (const std::string& name : {std::string("../escape.txt"), std::string("/abs.txt")})
    {
        const std::string evil = Download("evil.zip", Zip({{"ok.txt", "x"}, {name, "bad"}}));
        Installer bad = FullInstaller(evil, true);
        bad.extractionFolder = target;
        InstallProduct(bad);
        EXPECT_EQ(StateError, bad.GetState()) << name;
        EXPECT_EQ("Unzip failed " + evil + "\n", bad.errorText);
    }
    EXPECT_FALSE(fs::exists(root.path + "/escape.txt"));
    EXPECT_FALSE(fs::exists(target + "/ok.txt"));
}

TEST_F(InstallProceduresTest, DiskImagesMountedAtAFreePoint)
{
    const std::string dmg = Download("image.dmg", "image");
    fs::create_directories(root.path + "/volume");
    // The mounter puts a package into the mount point; the unmounter takes it away.
    tools.runner->answer = [&](const std::vector<std::string>& argv)
    {
        if (argv[0] == "mounter")
        {
            fs::create_directories(argv[2]);
            WriteFile(argv[2] + "/inside.pkg", "pkg");
        }
        else if (argv[0] == "unmounter")
            fs::remove_all(argv[1]);
        return Exit(0);
    };
    Installer installer = FullInstaller(dmg, true);
    InstallProduct(installer);
    EXPECT_EQ(StateInstallComplete, installer.GetState());
    const std::string mountPoint = root.path + "/volume-1";
    ASSERT_EQ(2u, tools.runner->calls.size());
    EXPECT_EQ((std::vector<std::string>{"mounter", dmg, mountPoint}), tools.runner->calls[0]);
    EXPECT_EQ((std::vector<std::string>{"unmounter", mountPoint}), tools.runner->calls[1]);
    ASSERT_EQ(1u, tools.helper->commands.size());
    EXPECT_EQ(mountPoint + "/inside.pkg", tools.helper->commands[0].path);
    EXPECT_FALSE(fs::exists(mountPoint));

    // An image that cannot be mounted is opened for the user.
    tools.runner->calls.clear();
    tools.runner->answer = [](const std::vector<std::string>& argv)
    { return Exit(argv[0] == "mounter" ? 1 : 0); };
    Installer unmounted = FullInstaller(dmg, false);
    InstallProduct(unmounted);
    EXPECT_EQ(StateInstallComplete, unmounted.GetState());
    EXPECT_EQ((std::vector<std::string>{"opener", dmg}), tools.runner->calls.back());
    EXPECT_TRUE(log.Contains(" has not been mounted. Opening the dmg so that the user can install anyway."));
    EXPECT_EQ(root.path + "/volume-7", FreeMountPoint(root.path + "/volume-7"));
}

TEST_F(InstallProceduresTest, ComponentsOneByOne)
{
    Installer installer;
    installer.productKey = {"p", "soft", "0"};
    installer.silent = true;
    installer.formats = 63;
    const std::string a = Download("a_vst3.pkg", "A");
    const std::string b = Download("b_au.pkg", "B");
    const std::string c = Download("c_aax.pkg", "C");
    installer.components = {
        {"u", Md5SumOf(a), a, StateInstallerAvailable, "", "h1", false, "vst3", "a_vst3.pkg", "1"},
        {"u", Md5SumOf(c), c, StateUpToDate, "h3", "h3", false, "aax", "c_aax.pkg", "1"},
        {"u", "0", b, StateInstallerAvailable, "", "h2", false, "au", "b_au.pkg", "1"},
        {"u", Md5SumOf(c), c, StateInstallerAvailable, "", "h4", false, "nks", "c_aax.pkg", "1"},
    };
    installer.SetState(StateInstalling);
    InstallProduct(installer);
    // The up-to-date one is skipped, the bad checksum stops the run.
    EXPECT_EQ(StateInstallError, installer.GetState());
    EXPECT_FALSE(installer.IsBusy());
    ASSERT_EQ(1u, tools.helper->commands.size());
    EXPECT_EQ(a, tools.helper->commands[0].path);
    EXPECT_EQ(StateInstallComplete, installer.components[0].state);
    EXPECT_EQ(StateInstallerAvailable, installer.components[3].state);
    EXPECT_TRUE(log.Contains("Failed to run installer: \"" + b + "\""));

    // A selected kind installs only that component.
    tools.helper->commands.clear();
    installer.selectedKind = "nks";
    installer.SetState(StateInstalling);
    InstallProduct(installer);
    EXPECT_EQ(StateInstallComplete, installer.GetState());
    ASSERT_EQ(1u, tools.helper->commands.size());
    EXPECT_EQ(c, tools.helper->commands[0].path);
    installer.selectedKind = "none such";
    InstallProduct(installer);
    EXPECT_EQ(StateInstallError, installer.GetState());
}

TEST_F(InstallProceduresTest, HelperCommandsAndUninstall)
{
    EXPECT_EQ("INSTALL \"/h\"  COMMAND \"/a b.pkg\"", (HelperCommand{"INSTALL", "/h", "/a b.pkg"}.ToText()));
    EXPECT_EQ("INSTALL  COMMAND \"/x\"", (HelperCommand{"INSTALL", "", "/x"}.ToText()));
    // The silent run tells the helper whose home it is.
    const char* home = std::getenv("HOME");
    EXPECT_TRUE(RunInstaller("/x.pkg", true));
    ASSERT_EQ(1u, tools.helper->commands.size());
    EXPECT_EQ(home ? home : "", tools.helper->commands[0].home);
    EXPECT_EQ("/x.pkg", tools.helper->commands[0].path);

    Installer installer;
    installer.uninstaller = "/opt/p/un\"install";
    UninstallProduct(installer);
    EXPECT_EQ(StateUninstallComplete, installer.GetState());
    EXPECT_EQ("UNINSTA", tools.helper->commands.back().verb);
    EXPECT_EQ(installer.uninstaller, tools.helper->commands.back().path);
    tools.helper->answer = [](const HelperCommand&) { return false; };
    UninstallProduct(installer);
    EXPECT_EQ(StateError, installer.GetState());
    EXPECT_FALSE(installer.IsBusy());
    EXPECT_TRUE(log.Contains("Failed to execute UNINSTA \"/opt/p/un\"install\""));

    // The unprivileged helper runs its configured program with the path as one argument.
    auto runner = std::make_shared<FakeCommandRunner>();
    ArgvInstallHelper argvHelper(runner, {{"INSTALL", {"install-tool", "--quiet"}}});
    EXPECT_TRUE(argvHelper.RunHelperCommand({"INSTALL", "/h", "/a \"b\".pkg"}));
    EXPECT_EQ((std::vector<std::string>{"install-tool", "--quiet", "/a \"b\".pkg"}), runner->calls[0]);
    EXPECT_FALSE(argvHelper.RunHelperCommand({"UNINSTA", "", "/u"}));
    runner->answer = [](const std::vector<std::string>&) { return Exit(2); };
    EXPECT_FALSE(argvHelper.RunHelperCommand({"INSTALL", "", "/a"}));
}
