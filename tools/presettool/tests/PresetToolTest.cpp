#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

using Result = Corvane::Testing::ProgramRun;

// Runs presettool with the arguments.
Result RunTool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), SL_PRESETTOOL);
    return Corvane::Testing::RunProgram(std::move(arguments));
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
