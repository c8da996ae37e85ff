#include "basictools/Resources.h"
#include "basictools/SystemUtils.h"
#include "basictools/stlutils/PathUtils.h"
#include "logging/CLog.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;
using Corvane::Resources;

// A fresh test root, a fresh resolver and every log line of the "description" category.
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSingleton<Resources>::deleteInstance();
        m_resources = CSingleton<Resources>::getInstance();
    }
    void TearDown() override { CSingleton<Resources>::deleteInstance(); }

    std::string file(const std::string& name, const std::string& content = "x") const
    {
        return m_folder.Write(name, content);
    }
    std::string folder(const std::string& name) const
    {
        fs::create_directories(m_root / name);
        return (m_root / name).string() + "/";
    }
    // The logged lines of the category, reduced to "LEVEL│ message".
    std::vector<std::string> logged()
    {
        std::vector<std::string> result;
        for (const auto& line : m_log.Lines())
        {
            const auto level = line.find("● ");
            if (line.find("▶ description") == std::string::npos || level == std::string::npos)
                continue;
            std::string text = line.substr(level + 4);
            text.erase(text.find(' '), text.find("│ ") - text.find(' '));
            result.push_back(text.substr(0, text.size() - 1));
        }
        return result;
    }

    Corvane::Testing::TempFolder m_folder{"sl_resources", Corvane::Testing::TempFolder::AsRoot::Yes};
    const fs::path& m_root = m_folder.Root();
    Corvane::Testing::LogCapture m_log;
    Resources* m_resources = nullptr;
};

TEST_F(ResourcesTest, ResourcesFolderComesBeforeTheSearchFolders)
{
    const std::string resources = folder("r");
    const std::string first = folder("first");
    const std::string second = folder("second");
    file("second/a.xml");
    file("first/b.xml");
    file("second/b.xml");
    file("r/c.xml");
    file("first/c.xml");
    m_log.Clear();

    std::string found;
    EXPECT_TRUE(m_resources->FindFileInPaths("a.xml", found, true, resources, {first, second}, false));
    EXPECT_EQ(found, second);
    EXPECT_TRUE(m_resources->FindFileInPaths("b.xml", found, true, resources, {first, second}, false));
    EXPECT_EQ(found, first);
    EXPECT_TRUE(m_resources->FindFileInPaths("c.xml", found, true, resources, {first, second}, false));
    EXPECT_EQ(found, resources);
    EXPECT_EQ(logged(), (std::vector<std::string>{"INFO│ [CONF] File found on " + second + "a.xml",
                                                  "INFO│ [CONF] File found on " + first + "b.xml",
                                                  "INFO│ [CONF] File found on " + resources + "c.xml"}));
}

TEST_F(ResourcesTest, MissingFileListsEveryCandidate)
{
    const std::string resources = folder("r");
    const std::string first = folder("first");
    m_log.Clear();
    std::string found = "unchanged";
    EXPECT_FALSE(m_resources->FindFileInPaths("none.xml", found, true, resources, {first, ""}, false));
    EXPECT_FALSE(m_resources->FindFileInPaths("none.xml", found, false, resources, {first}, false));
    EXPECT_FALSE(m_resources->FindFileInPaths("none.xml", found, true, resources, {first}, true));
    EXPECT_FALSE(m_resources->FindFileInPaths("/abs/none.xml", found, true, resources, {first}, false));
    EXPECT_EQ(found, "");
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"WARNING│ [CONF] File not found on " + first + "none.xml\nnone.xml\n",
                                        "INFO│ [CONF] File not found on " + first + "none.xml\n",
                                        "WARNING│ [CONF] File not found: /abs/none.xml"}));
}

TEST_F(ResourcesTest, GetFilePathGivesFolderAndName)
{
    m_resources->SetResourcesFolder(folder("r"));
    file("r/a.xml");
    std::string path;
    EXPECT_TRUE(m_resources->GetFilePath("a.xml", path));
    EXPECT_EQ(path, (m_root / "r" / "a.xml").string());

    const std::string absolute = file("abs.xml");
    m_log.Clear();
    path = "old";
    EXPECT_TRUE(m_resources->GetFilePath(absolute, path));
    EXPECT_EQ(path, absolute);
    EXPECT_TRUE(logged().empty());

    path = "old";
    EXPECT_FALSE(m_resources->GetFilePath(absolute + ".missing", path, false, true));
    EXPECT_EQ(path, "");
    path = "old";
    EXPECT_FALSE(m_resources->GetFilePath("missing.xml", path, false, true));
    EXPECT_EQ(path, "old");
    EXPECT_TRUE(logged().empty());
}

TEST_F(ResourcesTest, SearchFoldersFollowTheBinaryThenProgramData)
{
    const std::string binaryFolder =
        Corvane::stlutils::get_parent_folder(Corvane::GetCurrentBinaryPath()) + "/";
    const auto folders = m_resources->GetSearchFolders();
    ASSERT_EQ(folders.size(), 11u);
    EXPECT_EQ(folders[0], binaryFolder);
    EXPECT_EQ(folders[1], binaryFolder + "resources/");
    EXPECT_EQ(folders[7], "");
    EXPECT_EQ(folders[9], m_root.string() + "/system/Corvane/basictools_tests/");
    EXPECT_EQ(folders[10], m_root.string() + "/system/Corvane/basictools_tests/resources/");

    // A file beside the program wins over the same name in program data.
    const std::string name = "sl_order_" + std::to_string(::getpid()) + ".txt";
    file("system/Corvane/basictools_tests/" + name);
    std::string path;
    ASSERT_TRUE(m_resources->GetFilePath(name, path));
    EXPECT_EQ(path, m_root.string() + "/system/Corvane/basictools_tests/" + name);
    fs::create_directories(binaryFolder + "resources");
    std::ofstream(binaryFolder + "resources/" + name) << "x";
    EXPECT_TRUE(m_resources->GetFilePath(name, path));
    EXPECT_EQ(path, binaryFolder + "resources/" + name);
    fs::remove(binaryFolder + "resources/" + name);
}

TEST_F(ResourcesTest, AddedFolderBecomesFirstAndCurrent)
{
    m_resources->AddNewResourcesPath("/x");
    m_resources->AddNewResourcesPath("/x");
    m_resources->AddNewResourcesPath("");
    const auto folders = m_resources->GetSearchFolders();
    EXPECT_EQ(folders.front(), "/x/");
    EXPECT_EQ(std::count(folders.begin(), folders.end(), "/x/"), 1);
    EXPECT_EQ(folders.size(), 12u);
    EXPECT_EQ(m_resources->GetResourcesFolder(), "/x/");
}

TEST_F(ResourcesTest, EmptyResourcesFolderIsReported)
{
    m_resources->SetResourcesFolder("");
    m_log.Clear();
    EXPECT_EQ(m_resources->GetResourcesFolder(), "");
    EXPECT_EQ(logged(), (std::vector<std::string>{"ERROR│ Resources Folder not yet defined"}));
    m_resources->SetResourcesFolder("/r");
    EXPECT_EQ(m_resources->GetResourcesFolder(), "/r/");
}

TEST_F(ResourcesTest, SharedFolder)
{
    try
    {
        m_resources->GetSharedFolder();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "ERROR : unable to find Shared folder");
    }
    const std::string shared = folder("system/Corvane/Shared");
    EXPECT_EQ(m_resources->GetSharedFolder(), shared);
    EXPECT_EQ(m_resources->GetPackImagesFolder(), shared + "/images/zj6_images/packs");
}

TEST_F(ResourcesTest, LibrariesAreNeverTakenFromTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder("cwd"));
    file("cwd/libplanted.so");
    file("cwd/Shared/libplanted.so");
    m_resources->SetResourcesFolder("sub");
    EXPECT_THROW(m_resources->FindDynamicLibraryFolder("libplanted"), std::runtime_error);

    file("system/Corvane/Shared/libplanted.so");
    EXPECT_EQ(m_resources->GetDynamicLibraryPath("libplanted"),
              m_root.string() + "/system/Corvane/Shared/libplanted.so");

    m_resources->SetResourcesFolder(folder("app/resources"));
    file("app/Shared/libplanted.so");
    EXPECT_EQ(m_resources->FindDynamicLibraryFolder("libplanted"),
              m_root.string() + "/app/resources/../Shared");
    fs::current_path(previous);

    try
    {
        m_resources->FindDynamicLibraryFolder("libabsent");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "ERROR : unable to find libabsent folder");
    }
}

TEST(ResourcesStatic, ResolveDataParent)
{
    const struct
    {
        const char* path;
        const char* folder;
        bool isData;
    } cases[] = {
        {"/a/data/layout.xml", "/a", true},          {"/a/ui/layout.xml", "/a/ui", false},
        {"/a/data//layout.xml", "/a", true},         {"data/x.xml", "", true},
        {"/a/database/x.xml", "/a/database", false},
    };
    for (const auto& c : cases)
    {
        std::string folder;
        EXPECT_EQ(Resources::ResolveDataParent(c.path, folder), c.isData) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
    }
    EXPECT_FALSE(Resources::IsJuceLibTestsBinary());
    EXPECT_FALSE(Resources::IsWrapperLibTestsBinary());
}
