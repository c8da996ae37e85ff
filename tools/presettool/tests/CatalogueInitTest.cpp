// presettool catalogue-init, with the result read back by the sqlite3 shell.

#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using Result = Corvane::Testing::ProgramRun;
using Corvane::Testing::RunProgram;

class CatalogueInit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "sl_catalogue_init_XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        file = (folder / "catalogue.db").string();
        ASSERT_TRUE(fs::exists(kShell)) << "the sqlite3 shell is missing (scripts/install-deps.sh)";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Shell(const std::string& sql) { return RunProgram({kShell, file, sql}).out; }

    const std::string kShell = "/usr/bin/sqlite3";
    fs::path folder;
    std::string file;
};

TEST_F(CatalogueInit, CreatesACatalogueTheShellReads)
{
    const Result init = RunProgram({SL_PRESETTOOL, "catalogue-init", file});
    EXPECT_EQ(init.status, 0) << init.err;
    EXPECT_EQ(init.out, file + ": 38 tables\n");
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), "38\n");
    EXPECT_EQ(Shell("PRAGMA journal_mode"), "wal\n");
    EXPECT_EQ(Shell("SELECT value FROM Booleans ORDER BY value"), "0\n1\n");
    EXPECT_EQ(Shell("PRAGMA user_version"), "1\n");

    // Opening again creates nothing and reports nothing.
    const std::string schemaVersion = Shell("PRAGMA schema_version");
    const Result again = RunProgram({SL_PRESETTOOL, "catalogue-init", file});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(Shell("PRAGMA schema_version"), schemaVersion);
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Booleans"), "2\n");
}

TEST_F(CatalogueInit, RefusesWhatItCannotOpen)
{
    EXPECT_EQ(
        RunProgram({SL_PRESETTOOL, "catalogue-init", (folder / "no" / "such" / "folder.db").string()}).status,
        1);
    EXPECT_EQ(RunProgram({SL_PRESETTOOL, "catalogue-init"}).status, 2);
}

} // namespace
