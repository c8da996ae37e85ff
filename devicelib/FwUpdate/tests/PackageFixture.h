#pragma once
// A private scratch folder per test with its own temporary directory (TMPDIR), so that the
// extraction folders the reader makes can be counted; helpers to write folder and ZIP packages.

#include "testsupport/LogCapture.h"
#include "ziptool/src/ZipFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace Corvane::FwUpdate::Testing
{

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

class PackageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string model = (fs::temp_directory_path() / "sl_fwupdate_XXXXXX").string();
        ASSERT_NE(mkdtemp(model.data()), nullptr);
        root = model;
        tmp = root / "tmp";
        fs::create_directories(tmp);
        if (const char* old = std::getenv("TMPDIR"))
            savedTmp = old;
        // With the trailing separator some environments set.
        setenv("TMPDIR", (tmp.string() + "/").c_str(), 1);
        log.Clear();
    }
    void TearDown() override
    {
        if (savedTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", savedTmp.c_str(), 1);
        std::error_code error;
        fs::remove_all(root, error);
    }

    bool Logged(const std::string& text) { return log.Contains(text); }

    // Folders left in the temporary directory.
    size_t Leftovers() const { return static_cast<size_t>(std::distance(fs::directory_iterator(tmp), {})); }

    fs::path WriteFolder(const std::string& name, const Files& files) const
    {
        const fs::path folder = root / name;
        for (const auto& [file, content] : files)
        {
            fs::create_directories((folder / file).parent_path());
            std::ofstream(folder / file, std::ios::binary) << content;
        }
        return folder;
    }

    // A stored archive; names listed in links are marked as Unix symbolic links.
    fs::path WriteZip(const std::string& name, const Files& files,
                      const std::set<std::string>& links = {}) const
    {
        ZipFile zip;
        for (const auto& [file, content] : files)
        {
            std::istringstream data(content);
            EXPECT_TRUE(zip.AddFile(file, data)) << file;
        }
        for (auto& entry : zip.directory)
            if (links.count(entry.name) != 0)
            {
                entry.versionMadeBy = 3 << 8;
                entry.externalAttributes = static_cast<uint32_t>(S_IFLNK | 0777) << 16;
            }
        const fs::path path = root / name;
        std::ofstream out(path, std::ios::binary);
        out << zip;
        return path;
    }

    fs::path root;
    fs::path tmp;
    std::string savedTmp;
    Corvane::Testing::LogCapture log;
};

} // namespace Corvane::FwUpdate::Testing
