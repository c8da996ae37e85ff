#include "UpdateManager/src/scanner/Scanner.h"
#include "UpdateManager/src/scanner/MacroExpansion.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "basictools/CException.h"
#include "basictools/StandardFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;
namespace fs = std::filesystem;

namespace
{
std::string InfoPlist(const std::string& version)
{
    return "<?xml version=\"1.0\"?><plist><dict><key>CFBundleVersion</key><string>" + version +
           "</string></dict></plist>";
}

class ScannerTest : public ::testing::Test
{
protected:
    std::string Definition(const std::string& json)
    {
        const std::string path = root.path + "/scanner.json";
        WriteFile(path, json);
        return path;
    }
    TempRoot root;
    CapturedLog log;
};
} // namespace

TEST_F(ScannerTest, VersionsFromBundlesAndJsonFiles)
{
    fs::create_directories(root.path + "/apps/Good.app/Contents");
    WriteFile(root.path + "/apps/Good.app/Contents/Info.plist", InfoPlist("02.01.007"));
    fs::create_directories(root.path + "/apps/NoPlist.app");
    fs::create_directories(root.path + "/apps/NoVersion.app/Contents");
    WriteFile(root.path + "/apps/NoVersion.app/Contents/Info.plist", "<plist><dict/></plist>");
    WriteFile(root.path + "/apps/v.json", R"({"version": "3.4"})");
    WriteFile(root.path + "/apps/object.json", R"({"version": {"a": "1"}})");
    WriteFile(root.path + "/apps/broken.json", "{");
    const std::string apps = root.path + "/apps/";
    const std::string path = Definition(R"({
      "version": "7", "self": {"sku": "me"},
      "macros": {"app": {"type": "soft", "properties": {"folder": ")" +
                                        apps + R"(", "x": "m"},
                         "rules_mac": [{"file": "<folder><name>.app"}]}},
      "scanner": [
        {"sku": "good", "name": "Good", "macro": "app", "properties": {"x": "e", "y": "f"},
         "rules": [{"json": "<folder>missing.json"}]},
        {"sku": "json", "name": "J", "rules": [{"file": ")" +
                                        apps + R"(Missing.app"}, {"json": ")" + apps + R"(v.json"}]},
        {"sku": "noplist", "name": "NoPlist", "macro": "app"},
        {"sku": "nover", "name": "NoVersion", "macro": "app"},
        {"sku": "object", "name": "O", "rules": [{"json": ")" +
                                        apps + R"(object.json"}]},
        {"sku": "broken", "name": "B", "rules": [{"json": ")" +
                                        apps + R"(broken.json"}]},
        {"sku": "reg", "name": "R", "rules": [{"regkey": ["HKLM/Soft/Key", "Version"]}, {"regkey": ["one"]}, {"what": "x"}]},
        {"product_id": 12, "name": "Twelve", "rules": []}
      ]})");
    Scanner scanner(path, "mac");
    ASSERT_TRUE(scanner.IsLoaded());
    EXPECT_EQ("7", scanner.GetFileVersion());
    EXPECT_EQ("me", scanner.GetSelfKey().id);
    // The platform's rules of the macro come first, then the entry's own.
    EXPECT_EQ(2u, scanner.FinderCount({"good", "soft", "0"}));

    const std::pair<const char*, const char*> expected[] = {
        {"good", "2.1.7"},
        {"json", "3.4"},
        {"noplist", "unknown"},
        {"nover", ""},
        {"object", ""},
        {"broken", "unknown"},
        {"reg", "not_installed"},
        {"12", "not_installed"},
        {"absent", "not_installed"},
    };
    for (const auto& [sku, version] : expected)
        EXPECT_EQ(version, scanner.FindProduct({sku, "soft", "0"}).installedVersion) << sku;

    const ProductInfo good = scanner.FindProduct({"good", "soft", "0"});
    ASSERT_EQ(3u, good.properties.size());
    // The entry's value wins and keeps the macro's position.
    EXPECT_EQ("x", std::next(good.properties.begin())->first);
    EXPECT_EQ("e", good.properties.get<std::string>("x"));
    EXPECT_TRUE(log.Contains("Bad json syntax in file '" + apps + "broken.json': "));
    EXPECT_TRUE(log.Contains("Missing a string in RegkeyVersionFinder definition in json 'regkey'"));
    EXPECT_TRUE(log.Contains("Could not add Unknown Rule 'what'"));
}

TEST_F(ScannerTest, FaultyDefinitions)
{
    // Nothing read at all.
    Scanner none("", "mac");
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ("not_installed", none.FindProduct({"x", "soft", "0"}).installedVersion);
    EXPECT_FALSE(Scanner(root.path + "/missing.json", "mac").IsLoaded());
    EXPECT_TRUE(log.Contains("Could not find scanner definition file: " + root.path + "/missing.json"));
    EXPECT_FALSE(Scanner(Definition("{ nope"), "mac").IsLoaded());
    EXPECT_TRUE(log.Contains(" Caught exception while parsing json file "));

    // Without a "scanner" member, or with a "self" without a key, loading still counts.
    for (const std::string json :
         {R"({"version": "1"})", R"({"self": {"type": "x"}, "scanner": [{"sku": "a", "name": "A"}]})"})
    {
        Scanner scanner(Definition(json), "mac");
        EXPECT_TRUE(scanner.IsLoaded());
        EXPECT_TRUE(scanner.GetProducts().empty());
    }
    EXPECT_EQ(2, log.Count("'scanner' node not found in scanner definition file: "));

    // Bad entries are skipped, duplicates kept and reported once.
    log.Clear();
    Scanner scanner(Definition(R"({"macros": {"id": {"product_id": "5"}}, "scanner": [
        {"sku": "both", "macro": "id", "name": "Both"},
        {"product_id": "x", "name": "NotANumber"},
        {"sku": "noname"},
        {"sku": "d", "name": "D1"}, {"sku": "d", "name": "D2"}, {"sku": "d", "name": "D3"}]})"),
                    "");
    EXPECT_EQ(3u, scanner.GetProducts().size());
    EXPECT_EQ(2, log.Count("product requires product_id (int) OR sku (string)."));
    EXPECT_TRUE(log.Contains("Bad scanner definition for product 'NotANumber': "));
    EXPECT_EQ(1, log.Count("Duplicate product in scanner file! sku: d type: soft"));

    // An unknown macro ends loading, even after good entries.
    try
    {
        Scanner bad(
            Definition(
                R"({"scanner": [{"sku": "a", "name": "A"}, {"sku": "b", "name": "B", "macro": "X"}]})"),
            "mac");
        ADD_FAILURE() << "no exception";
    }
    catch (const Corvane::CException& e)
    {
        EXPECT_EQ(0u, std::string(e.what()).rfind("Scanner definition file: Unknown macro X", 0)) << e.what();
    }
    EXPECT_TRUE(log.Contains("Scanner definition file: Unknown macro X"));
}

TEST_F(ScannerTest, PathValuesAndMacros)
{
    const std::string path =
        Definition(R"({"macros": {"m": {"uninstaller": "<data>U1;;<sku>/U2", "prefs_path": "macro"}},
      "scanner": [{"sku": "a", "name": "A", "macro": "m", "prefs_path": {"win": "w"},
                   "uninstaller_min_version": {"mac": "<user>v", "win": "w"}}]})");
    Scanner scanner(path, "mac");
    const ProductInfo a = scanner.FindProduct({"a", "soft", "0"});
    std::string data;
    std::string user;
    ASSERT_TRUE(Corvane::GetStandardFolderPath(0, data));
    ASSERT_TRUE(Corvane::GetStandardFolderPath(5, user));
    ASSERT_EQ(2u, a.uninstallers.size());
    EXPECT_EQ(data + "U1", a.uninstallers[0]);
    EXPECT_EQ("a/U2", a.uninstallers[1]);
    EXPECT_EQ(user + "v", a.uninstallerMinVersion);
    // The entry's object without a member for this platform hides the macro's text.
    EXPECT_EQ("", a.prefsPath);

    ProductInfo record({"id7", "firm", "0"}, "<name>", "");
    record.properties.put("p", "<name>");
    record.properties.add("twice", "1");
    record.properties.add("twice", "2");
    const std::pair<const char*, const char*> texts[] = {
        {"<sku>-<product_id>-<type>", "id7-id7-firm"},
        {"<name>/<p>", "<name>/<name>"},
        {"<twice><unknown><SKU>", "<twice><unknown><SKU>"},
        {"<sku> <open", "id7 <open"},
    };
    for (const auto& [text, result] : texts)
        EXPECT_EQ(result, ExpandProductMacros(text, record)) << text;
    EXPECT_EQ(data + "x" + user + "y", ExpandFolderMacros("<data>x<pf86><user>y<pf64>"));
    EXPECT_EQ("<DATA>", ExpandFolderMacros("<DATA>"));
}
