#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
extern char** environ;

namespace
{

struct Result
{
    int status = -1;
    std::string out;
};

// Runs presettool with the arguments and collects what it prints on standard output.
Result RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), SL_PRESETTOOL);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Result result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        result.out.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Corpus(const char* name)
{
    return fs::path(std::getenv("SL_SOURCE_DIR")) / "jucecorvanelib/src/Preset/tests/fuzz/corpus" / name;
}

class PresetTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("sl_presettool_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

} // namespace

TEST_F(PresetTool, ShowsTheIdAndTheCounts)
{
    const Result golden = RunTool({"show", Corpus("golden").string()});
    EXPECT_EQ(golden.status, 0);
    EXPECT_EQ(golden.out, "p : Lead sd :  pk : Bass i :  -1 t :  st :  m : Single c : [] (User)\n"
                          "{\"instrument_name\":\"\",\"path\":\"User/Bass/Lead\",\"preset_name\":\"Lead\","
                          "\"type_name\":\"\"}\n"
                          "parameters: 0\ntext values: 0\nparts: 0\n");

    const Result v7 = RunTool({"show", Corpus("version-7").string()});
    EXPECT_EQ(v7.status, 0);
    EXPECT_NE(v7.out.find("p : Pad v7 sd : Nadia pk : Warm Pads i :  1 t : Pad st : Evolving Pad m : Single "
                          "c : [ [Genres, Soundtrack] ] (Factory)\n{\"path\":\"Factory/Warm Pads/Pad v7\"}\n"
                          "parameters: 2\ntext values: 1\nparts: 0\n"),
              std::string::npos)
        << v7.out;
}

TEST_F(PresetTool, RewritingGivesIdenticalBytes)
{
    for (const char* name : {"golden", "version-7"})
    {
        const fs::path out = folder / name;
        EXPECT_EQ(RunTool({"rewrite", Corpus(name).string(), out.string()}).status, 0) << name;
        EXPECT_EQ(ReadBytes(out), ReadBytes(Corpus(name))) << name;
    }
    // An older file comes out in today's form and reads back the same.
    const fs::path once = folder / "once";
    const fs::path twice = folder / "twice";
    EXPECT_EQ(RunTool({"rewrite", Corpus("version-3").string(), once.string()}).status, 0);
    EXPECT_EQ(ReadBytes(once).rfind("22 serialization::archive 10 0 7 0 7 ", 0), 0U);
    EXPECT_EQ(RunTool({"rewrite", once.string(), twice.string()}).status, 0);
    EXPECT_EQ(ReadBytes(once), ReadBytes(twice));
}

TEST_F(PresetTool, FailuresAreReported)
{
    const fs::path broken = folder / "broken";
    std::ofstream(broken, std::ios::binary) << ReadBytes(Corpus("golden")).substr(0, 40);
    const fs::path out = folder / "out";
    EXPECT_EQ(RunTool({"show", broken.string()}).status, 1);
    EXPECT_EQ(RunTool({"rewrite", broken.string(), out.string()}).status, 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(RunTool({"show", (folder / "absent").string()}).status, 1);
    EXPECT_EQ(RunTool({"rewrite", Corpus("golden").string(), (folder / "no" / "folder").string()}).status, 1);
    EXPECT_EQ(RunTool({"show"}).status, 2);
    EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
    EXPECT_EQ(RunTool({}).status, 2);
}
