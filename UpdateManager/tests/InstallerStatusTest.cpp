#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/Installer.h"
#include "UpdateManager/src/ProductKey.h"
#include "UpdateManager/src/ProductState.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "UpdateManager/tests/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

TEST(InstallerStatus, StateFromVersionsAndFilesOnDisk)
{
    TempRoot root;
    CapturedLog log;
    const std::string file = root.path + "/fw.bin";
    struct Case
    {
        const char* name;
        std::uint32_t before;
        const char* local;
        const char* latest;
        std::size_t onDisk; // bytes of the installer file, 0: none
        bool confirmed;
        std::uint32_t after;
        std::uint64_t downloaded;
    };
    const Case cases[] = {
        {"no latest version", StateUpdateNeeded, "1.0", "", 0, false, StateUnknown, 0},
        {"equal versions", StateUnknown, "2.0", "2.0", 0, false, StateUpToDate, 0},
        {"newer, nothing downloaded", StateUnknown, "1.0", "2.0", 0, false, StateUpdateNeeded, 0},
        {"newer, partial file", StateUnknown, "1.0", "2.0", 5000, false, StateDownloadPaused, 5000},
        {"partial file after an interruption", StateDownloadInterrupted, "1.0", "2.0", 5000, false,
         StateDownloadInterrupted, 5000},
        {"confirmed download", StateUnknown, "1.0", "2.0", 5000, true, StateInstallerAvailable, 0},
        {"installed since", StateInstallComplete, "1.0", "2.0", 0, false, StateUpToDate, 0},
        {"install error stays", StateInstallError, "1.0", "2.0", 0, false, StateInstallError, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        fs::remove(ConfirmPathFor(file));
        Installer installer;
        installer.productKey = ProductKey("fw", "firmware", "0");
        installer.installerFile = file;
        if (c.onDisk > 0)
            WriteFile(file, std::string(c.onDisk, 'x'));
        if (c.confirmed)
        {
            ASSERT_TRUE(WriteConfirmFile(installer, "", ".bin", ""));
        }
        installer.SetState(c.before);
        installer.ComputeStatus(c.local, c.latest);
        EXPECT_EQ(c.after, installer.GetState()) << GetStateText(installer.GetState());
        EXPECT_EQ(c.downloaded, installer.downloadedSize);
    }
    EXPECT_TRUE(log.Contains(
        "Download computing status download paused download_has_paused:1 download_has_complete:0"));
}

TEST(InstallerStatus, ConfirmFileFollowsTheDownload)
{
    TempRoot root;
    CapturedLog log;
    const std::string file = root.path + "/setup";
    Installer installer;
    WriteFile(file, "12345");
    ASSERT_TRUE(WriteConfirmFile(installer, "", ".dmg", file));
    EXPECT_EQ("{\n    \"size\": \"5\",\n    \"checksum\": \"827ccb0eea8a706c4c34a16891f84e7b\",\n"
              "    \"extension\": \".dmg\"\n}\n",
              ReadFile(file + ".confirm"));
    EXPECT_EQ(".dmg", GetInstallerExtension(file));
    EXPECT_TRUE(IsDownloadConfirmed(file, file + ".confirm"));
    // The file changed since: the confirm file goes.
    WriteFile(file, "123456");
    EXPECT_FALSE(IsDownloadConfirmed(file, file + ".confirm"));
    EXPECT_FALSE(fs::exists(file + ".confirm"));
    // An empty download is never confirmed; a confirm file that is no JSON neither.
    WriteFile(file, "");
    ASSERT_TRUE(WriteConfirmFile(installer, "", "", file));
    EXPECT_FALSE(IsDownloadConfirmed(file, file + ".confirm"));
    WriteFile(file, "abc");
    WriteFile(file + ".confirm", "size=3");
    EXPECT_FALSE(IsDownloadConfirmed(file, file + ".confirm"));
    EXPECT_TRUE(log.Contains("Error reading confirm file " + file + ".confirm("));
}

TEST(ProductRecords, VersionsKeysAndStateTexts)
{
    const std::pair<const char*, std::uint64_t> versions[] = {
        {"1.2", 0x0001000200000000ull},
        {"1.2.0.0", 0x0001000200000000ull},
        {"1.2.3.4.5", 0x0001000200030004ull},
        {"+1.2", 0x0001000200000000ull},
        {"-1.0", 0xFFFF000000000000ull},
        {"5", 0},
        {"", 0},
        {"1..2", 0},
        {"1.2.", 0},
        {" 1.2", 0},
        {"1.2b", 0},
        {"1.70000", 0},
        {"65535.65535.65535.65535", ~0ull},
    };
    for (const auto& [text, number] : versions)
        EXPECT_EQ(number, ParseVersion(text)) << text;

    EXPECT_LT(ProductKey("a", "soft", "0"), ProductKey("ab", "soft", "0"));
    EXPECT_LT(ProductKey("a", "firmware", "9"), ProductKey("a", "soft", "0"));
    EXPECT_FALSE(ProductKey("a", "soft", "0") < ProductKey("a", "soft", "0"));
    EXPECT_STREQ("waiting for other downloads", GetStateText(3));
    EXPECT_STREQ("error", GetStateText(16));
    EXPECT_STREQ("<error state unknown>", GetStateText(17));
}
