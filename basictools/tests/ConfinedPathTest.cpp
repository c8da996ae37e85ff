#include "basictools/ConfinedPath.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace Corvane
{
namespace
{

namespace fs = std::filesystem;

TEST(ConfinedPath, OnlyPlainComponentsAreNames)
{
    const std::pair<std::string, bool> cases[] = {
        {"Lead 2", true}, {".hidden", true},
        {"a..b", true},   {"", false},
        {".", false},     {"..", false},
        {"a/b", false},   {"a\\b", false},
        {"/abs", false},  {std::string("a\0b", 3), false},
    };
    for (const auto& [name, plain] : cases)
    {
        EXPECT_EQ(IsPlainPathComponent(name), plain) << name;
        EXPECT_EQ(ConfineName("/base", name).has_value(), plain) << name;
    }
    EXPECT_EQ(ConfineName("/base/", "x"), "/base/x");
    EXPECT_FALSE(ConfineName("", "x"));
}

TEST(ConfinedPath, RelativePathsStayUnderTheFolderAndPassNoLink)
{
    Testing::TempFolder sandbox("sl-confined");
    const std::string root = (sandbox.Root() / "root").string();
    fs::create_directories(sandbox.Root() / "root" / "real");
    fs::create_directories(sandbox.Root() / "outside");
    fs::create_directory_symlink(sandbox.Root() / "outside", sandbox.Root() / "root" / "link");
    fs::create_symlink(sandbox.Root() / "outside" / "f", sandbox.Root() / "root" / "real" / "filelink");

    EXPECT_EQ(ConfineRelativePath(root, "real/new/file.txt"), root + "/real/new/file.txt");
    EXPECT_EQ(ConfineRelativePath(root, "absent/deeper"), root + "/absent/deeper");
    for (const char* refused :
         {"/tmp/pwned", "../x", "real/../../x", "link/x", "real/filelink", "a//b", "a/", "./a", ""})
        EXPECT_FALSE(ConfineRelativePath(root, refused)) << refused;
    EXPECT_FALSE(ConfineName(root, "link"));
}

TEST(ConfinedPath, PathsUnderAFolderAreCheckedOnceMadeCanonical)
{
    Testing::TempFolder sandbox("sl-confined-under");
    const std::string root = (sandbox.Root() / "root").string();
    fs::create_directories(sandbox.Root() / "root" / "tmp");
    fs::create_directories(sandbox.Root() / "outside");
    fs::create_directory_symlink(sandbox.Root() / "outside", sandbox.Root() / "root" / "link");
    fs::create_directory_symlink(sandbox.Root() / "root", sandbox.Root() / "alias");
    const std::string alias = (sandbox.Root() / "alias").string();

    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {root + "/tmp/a.xml", root + "/tmp/a.xml"},
        {"tmp/a.xml", root + "/tmp/a.xml"},
        {root + "/tmp/../b.xml", root + "/b.xml"},
        {root + "/./tmp//c.xml", root + "/tmp/c.xml"},
        {alias + "/tmp/a.xml", std::nullopt},
        {root + "/../outside/a.xml", std::nullopt},
        {"../outside/a.xml", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {root, std::nullopt},
        {root + "/tmp/..", std::nullopt},
        {root + "/link/a.xml", std::nullopt},
        {root + "/link", std::nullopt},
        {sandbox.Root().string() + "/rootx/a.xml", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ConfinePathUnder(root, path), expected) << path;
    // A folder reached through a link accepts paths written with its real spelling.
    EXPECT_EQ(ConfinePathUnder(alias, root + "/tmp/a.xml"), alias + "/tmp/a.xml");
}

} // namespace
} // namespace Corvane
