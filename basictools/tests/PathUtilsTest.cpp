#include "basictools/stlutils/PathUtils.h"
#include "basictools/SystemUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <thread>

using namespace Corvane;
using namespace Corvane::stlutils;

TEST(PathUtils, TakesPathsApart)
{
    const struct
    {
        const char* path;
        const char* parent;
        const char* file;
        const char* stem;
        const char* extension;
    } cases[] = {
        {"/a/b/", "/a", "", "/a/b/", "/a/b/"},
        {"/a/b///", "/a", "", "/a/b///", "/a/b///"},
        {"a/b", "a", "b", "a/b", "a/b"},
        {"/a", "", "a", "/a", "/a"},
        {"a", "", "a", "a", "a"},
        {"///", "", "", "///", "///"},
        {"a/b.txt", "a", "b.txt", "a/b", ".txt"},
        {"a.tar.gz", "", "a.tar.gz", "a.tar", ".gz"},
        {"dir.x/file", "dir.x", "file", "dir.x/file", "dir.x/file"},
        {".hidden", "", ".hidden", "", ".hidden"},
        {"README", "", "README", "README", "README"},
        {"a\\b/c\\", "a\\b", "c\\", "a\\b/c\\", "a\\b/c\\"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(get_parent_folder(c.path), c.parent) << c.path;
        EXPECT_EQ(get_file_name(c.path), c.file) << c.path;
        EXPECT_EQ(remove_extension(c.path), c.stem) << c.path;
        EXPECT_EQ(get_extension(c.path), c.extension) << c.path;
    }
}

TEST(ReadFileLines, CallsOncePerLine)
{
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sl_lines_" + std::to_string(::getpid()))).string();
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a\n\nb", {"a", "", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"", {}},
    };
    for (const auto& [content, expected] : cases)
    {
        std::ofstream(file, std::ios::binary) << content;
        std::vector<std::string> lines;
        ReadFileLines(file, [&lines](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(lines, expected) << content;
    }
    std::filesystem::remove(file);

    bool called = false;
    ReadFileLines(file, [&called](const std::string&) { called = true; });
    EXPECT_FALSE(called);
}

TEST(CurrentBinaryPath, NamesThisTestProgram)
{
    const std::string path = GetCurrentBinaryPath();
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(get_file_name(path), "basictools_tests");
    EXPECT_EQ(path.find("/./"), std::string::npos);
}

TEST(ThreadName, CutToWhatTheKernelKeeps)
{
    const std::pair<std::string, std::string> cases[] = {
        {"short", "short"},
        {"CorvaneUsbLib.HandleEvents", "CorvaneUsbLib.H"},
        {"exactly15bytes!", "exactly15bytes!"},
        {"abcdefghijklmn\xC3\xA9z", "abcdefghijklmn"}, // never half a UTF-8 character
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
    {
        std::string seen;
        std::thread(
            [&]
            {
                SetCurrentThreadName(name);
                char buffer[64] = {};
                pthread_getname_np(pthread_self(), buffer, sizeof buffer);
                seen = buffer;
            })
            .join();
        EXPECT_EQ(seen, expected) << name;
    }
}
