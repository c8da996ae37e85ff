#include "basictools/StandardFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Corvane::GetStandardFolderPath;

namespace
{
// Points SONICLOOM_ROOT (or HOME alone) at a fresh folder for the test's lifetime.
class FolderEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("sl_folders_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const char* name :
             {"SONICLOOM_ROOT", "HOME", "XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR",
              "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        fs::remove_all(m_root);
    }
    std::string root() const { return m_root.string() + "/"; }

    fs::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
} // namespace

TEST_F(FolderEnvironment, IndexesFollowHomeWithoutTestRoot)
{
    ::setenv("HOME", "/Users/x", 1);
    const std::pair<int, const char*> cases[] = {
        {0, "/usr/local/share/"},   {1, ""},          {2, ""},  {3, "/Users/x/Desktop/"},
        {4, "/Users/x/Downloads/"}, {5, "/Users/x/"}, {6, "/"}, {7, "/Users/x/Documents/"},
    };
    for (const auto& [index, expected] : cases)
    {
        std::string path = "unchanged";
        EXPECT_TRUE(GetStandardFolderPath(index, path)) << index;
        EXPECT_EQ(path, expected) << index;
    }
    ::setenv("XDG_DOWNLOAD_DIR", "/data/dl", 1);
    std::string downloads;
    GetStandardFolderPath(4, downloads);
    EXPECT_EQ(downloads, "/data/dl/");
}

TEST_F(FolderEnvironment, UnknownIndexLeavesPathAlone)
{
    for (int index : {8, -1, 1000})
    {
        std::string path = "unchanged";
        EXPECT_FALSE(GetStandardFolderPath(index, path));
        EXPECT_EQ(path, "unchanged");
    }
}

TEST_F(FolderEnvironment, TestRootMovesEveryFolder)
{
    ::setenv("HOME", "/Users/x", 1);
    ::setenv("XDG_DESKTOP_DIR", "/elsewhere", 1);
    ::setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    ::setenv("SONICLOOM_ROOT", m_root.c_str(), 1);
    std::string path;
    GetStandardFolderPath(0, path);
    EXPECT_EQ(path, root() + "system/");
    GetStandardFolderPath(3, path);
    EXPECT_EQ(path, root() + "home/Desktop/");
    GetStandardFolderPath(5, path);
    EXPECT_EQ(path, root() + "home/");

    EXPECT_EQ(Corvane::GetUserConfigFolder(), root() + "home/.config/SonicLoom/");
    EXPECT_EQ(Corvane::GetUserCacheFolder(), root() + "home/.cache/SonicLoom/");
    EXPECT_EQ(Corvane::GetUserLogFolder(), root() + "home/.local/state/SonicLoom/logs/");
    EXPECT_EQ(Corvane::GetRuntimeFolder(), root() + "run/");

    struct stat info;
    ASSERT_EQ(::stat((root() + "run/").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((root() + "home/.cache/SonicLoom/").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_directory(root() + "home/.config/SonicLoom/"));
}

TEST_F(FolderEnvironment, PrivateFolderPlantedAsLinkLeavesItsTargetAlone)
{
    ::setenv("SONICLOOM_ROOT", m_root.c_str(), 1);
    const fs::path target = m_root / "shared";
    fs::create_directories(target);
    fs::permissions(target, fs::perms(0755));
    fs::create_symlink(target, m_root / "run");

    Corvane::GetRuntimeFolder();

    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}
