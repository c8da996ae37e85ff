#include "basictools/AtomicFile.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Corvane
{
namespace
{

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A configuration of a size that takes a while to write: a count, then that many lines.
std::string Configuration(int version)
{
    std::string text = "{\"version\": " + std::to_string(version) + ", \"lines\": [\n";
    for (int i = 0; i < 20000; ++i)
        text += "  \"" + std::to_string(version) + "-" + std::to_string(i) + "\",\n";
    return text + "  \"end\"]}\n";
}

bool IsSomeConfiguration(const std::string& text)
{
    const std::size_t start = text.find(' ');
    if (start == std::string::npos)
        return false;
    return text == Configuration(std::atoi(text.c_str() + start + 1));
}

TEST(AtomicFileTest, WritesReplaceTheFileAndKeepItsMode)
{
    Testing::TempFolder folder("sl-atomic");
    const std::string path = (folder.Root() / "config.json").string();
    ASSERT_TRUE(WriteFileAtomically(path, "one"));
    EXPECT_EQ(ReadFile(path), "one");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "two"));
    EXPECT_EQ(ReadFile(path), "two");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"config.json"});
    EXPECT_FALSE(WriteFileAtomically((folder.Root() / "missing" / "config.json").string(), "x"));
    EXPECT_FALSE(WriteFileAtomically(folder.Root().string() + "/", "x"));
}

TEST(AtomicFileTest, ACheckSeesTheWrittenFileAndARefusalKeepsTheTarget)
{
    Testing::TempFolder folder("sl-atomic");
    const std::string target = folder.Write("target", "old");
    std::string seen;
    EXPECT_FALSE(WriteFileAtomically(target, "new",
                                     [&seen](const std::string& temporary)
                                     {
                                         seen = ReadFile(temporary);
                                         return false;
                                     }));
    EXPECT_EQ(seen, "new");
    EXPECT_FALSE(WriteFileAtomically(target, "thrown", [](const std::string&) -> bool { throw 1; }));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"target"});
    EXPECT_TRUE(WriteFileAtomically(target, "new", [](const std::string&) { return true; }));
    EXPECT_EQ(ReadFile(target), "new");
}

TEST(AtomicFileTest, TemporariesOfGoneWritersAreRemovedByTheNextWrite)
{
    Testing::TempFolder folder("sl-atomic");
    // A pid that no process has: one of a child that has ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    folder.Write("config.json.tmp-" + gone + "-123456", "half");
    folder.Write("config.json.tmp-Ab12Cd", "half, of an older build");
    folder.Write("config.json.tmp-" + alive + "-654321", "being written by a live process");
    folder.Write("other.json.tmp-" + gone + "-123456", "another file's");
    ASSERT_TRUE(WriteFileAtomically((folder.Root() / "config.json").string(), "{}"));
    EXPECT_EQ(Names(folder.Root()),
              (std::vector<std::string>{"config.json", "config.json.tmp-" + alive + "-654321",
                                        "other.json.tmp-" + gone + "-123456"}));
}

TEST(AtomicFileTest, KilledWritersLeaveAValidFileAndNoTemporaries)
{
    Testing::TempFolder folder("sl-atomic");
    const std::string path = (folder.Root() / "config.json").string();
    ASSERT_TRUE(WriteFileAtomically(path, Configuration(0)));
    std::mt19937 random(57);
    for (int kill = 0; kill < 100; ++kill)
    {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
        {
            for (int version = 1;; ++version)
                WriteFileAtomically(path, Configuration(version));
        }
        ::usleep(1000 + random() % 20000);
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
        ASSERT_TRUE(IsSomeConfiguration(ReadFile(path))) << "after kill " << kill;
        // At most the one a writer named just before its rename, which the next write clears.
        ASSERT_LE(Names(folder.Root()).size(), 2u) << "after kill " << kill;
    }
    ASSERT_TRUE(WriteFileAtomically(path, Configuration(1)));
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"config.json"});
}

} // namespace
} // namespace Corvane
