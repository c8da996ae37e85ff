#include "testsupport/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
int run(std::vector<std::string> arguments)
{
    return Corvane::Testing::RunProgram(std::move(arguments)).status;
}

std::string read(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(LogDemo, FourRunsCycleThroughThreeFiles)
{
    const fs::path folder = fs::temp_directory_path() / ("sl_logdemo_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::setenv("SONICLOOM_ROOT", folder.c_str(), 1);
    std::ofstream(folder / "log.conf") << "OutputFile ${CONF_DIR}/demo.log\nLogRotate 3\nLogInRelease 1\n";

    const char* counters[] = {"0", "1", "2", "0"};
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(run({SL_LOGDEMO, (folder / "log.conf").string(), "run " + std::to_string(i)}), 0);
        EXPECT_EQ(read(folder / "demo_N.log"), counters[i]) << i;
    }
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names,
              (std::set<std::string>{"log.conf", "demo_N.log", "demo_0.log", "demo_1.log", "demo_2.log"}));
    const std::string newest = read(folder / "demo_0.log");
    EXPECT_NE(newest.find("│ run 3\n"), std::string::npos) << newest;
    EXPECT_NE(newest.find("│ an error line\n"), std::string::npos);
    EXPECT_EQ(newest.find("a debug line"), std::string::npos);
    fs::remove_all(folder);
}

TEST(LogDemo, MissingArgumentsAreRefused)
{
    EXPECT_EQ(run({SL_LOGDEMO}), 2);
}
