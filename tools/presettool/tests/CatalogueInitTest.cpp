// presettool catalogue-init, with the result read back by the sqlite3 shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
extern char** environ;

namespace
{

struct Result
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return text;
}

// Runs the program (an absolute path) with the arguments, no shell, collecting both outputs.
Result RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Result result;
    result.out = ReadAll(out[0]);
    result.err = ReadAll(err[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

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
