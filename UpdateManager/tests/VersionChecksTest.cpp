#include "UpdateManager/src/PlistFile.h"
#include "UpdateManager/src/ProductDescription.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "UpdateManager/tests/UpdateTestSupport.h"
#include "basictools/StandardFolders.h"

#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

#include <sstream>

using namespace Corvane::UpdateManager;
using namespace UpdateTest;

namespace
{
std::string Plist(const std::string& dict)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dict +
           "</dict>\n</plist>\n";
}

// Restores the configured system version after each test.
class SystemVersion
{
public:
    explicit SystemVersion(const std::string& version) : m_saved(GetOperatingSystemVersion())
    {
        SetOperatingSystemVersion(version);
    }
    ~SystemVersion() { SetOperatingSystemVersion(m_saved); }

private:
    std::string m_saved;
};
} // namespace

TEST(BundleVersion, NormalisedFromThePropertyList)
{
    const std::pair<const char*, const char*> versions[] = {
        {"1.2.3", "1.2.3"},
        {"2.10.0.123", "2.10.0.123"},
        {"01.02.003", "1.2.3"},
        {"1.2.3b4", "1.2.3"},
        {"1..2.3", "1.2.3"},
        {".1.2.3.", "1.2.3"},
        {"1.2.3.x", "1.2.3"},
        {"1.2.3.4.5", "1.2.3.4"},
        {"1.2", ""},
        {"a.b.c", ""},
        {"1.b.3", ""},
        {"", ""},
        {"99999999999.1.1", ""},
    };
    for (const auto& [text, expected] : versions)
        EXPECT_EQ(expected, NormaliseBundleVersion(text)) << text;

    TempRoot root;
    const std::string path = root.path + "/Info.plist";
    // An empty bundle version falls back to the short one.
    WriteFile(path, Plist("<key>CFBundleVersion</key><string></string>\n"
                          "<key>CFBundleShortVersionString</key><string>01.02.003</string>\n"));
    EXPECT_EQ("1.2.3", GetBundleVersion(PlistFile(path)));
    WriteFile(path, Plist("<key>CFBundleShortVersionString</key><string>4.5.6</string>\n"
                          "<key>CFBundleVersion</key><string>7.8.9.10</string>\n"));
    EXPECT_EQ("7.8.9.10", GetBundleVersion(PlistFile(path)));
    // A key followed by something other than a string gives the default.
    WriteFile(path, Plist("<key>CFBundleVersion</key><integer>3</integer>\n"));
    const PlistFile integer(path);
    EXPECT_TRUE(integer.HasDict());
    EXPECT_EQ("none", integer.GetString("CFBundleVersion", "none"));
    EXPECT_EQ("", GetBundleVersion(integer));
    // Unreadable, not XML, or without a plist dict.
    for (const std::string content : {"<plist><array/></plist>", "<plist><dict>", "no xml at all"})
    {
        WriteFile(path, content);
        EXPECT_FALSE(PlistFile(path).HasDict()) << content;
    }
    EXPECT_FALSE(PlistFile(root.path + "/missing.plist").HasDict());
}

TEST(ProductDescriptions, SupportedSystemRange)
{
    SystemVersion system("10.15.7");
    struct Case
    {
        const char* min;
        const char* max;
        bool compatible;
    };
    const Case cases[] = {
        {"10.13", "10.15", true}, {"10.13", "10.14", false}, {"", "", true},          {"10.15.7", "", true},
        {"10.15.8", "", false},   {"", "10.15.7", true},     {"11.0", "12.0", false},
    };
    for (const auto& c : cases)
    {
        ProductDescription description;
        description.platformMinVersion = c.min;
        description.platformMaxVersion = c.max;
        EXPECT_EQ(c.compatible, IsCompatibleWithSystem(description)) << c.min << " - " << c.max;
    }
    // An unknown system version meets every range.
    SetOperatingSystemVersion("");
    ProductDescription narrow;
    narrow.platformMinVersion = "99.0";
    EXPECT_TRUE(IsCompatibleWithSystem(narrow));
}

TEST(ProductDescriptions, SixtyFourBitOnlyProductsRunOnEverySixtyFourBitProcessor)
{
    for (const char* machine : {"x86_64", "aarch64", "arm64"})
        EXPECT_TRUE(Is64BitMachine(machine)) << machine;
    for (const char* machine : {"i686", "armv7l", "", "x86_64 "})
        EXPECT_FALSE(Is64BitMachine(machine)) << machine;
    // This computer runs the tests, so a 64-bit-only product suits it when it is a 64-bit one.
    ProductDescription description;
    description.is64BitOnly = true;
    EXPECT_EQ(sizeof(void*) == 8, IsCompatibleWithSystem(description));
}

TEST(ProductDescriptions, RequestUrlAndComponentsFromTheServer)
{
    EXPECT_EQ("https://h/api/resources/soft/A,0;B,0/latest",
              MakeResourcesRequestUrl("https://h", "soft", {"A,0", "B,0"}, "", "latest"));

    std::istringstream json(R"({"product_sku": "A", "name": "A", "permalink": "https://h/a.pkg",
        "version": "2.0", "resources_site_link": "https://h/a", "components": [
        {"name": "a_vst3.pkg", "checksum": "c1", "kind": "vst3", "hash": "h1", "size": "10", "permalink": "https://h/1"},
        {"name": "a.asc", "checksum": "c2", "kind": "asc", "hash": "h2", "size": "10", "permalink": "https://h/2"},
        {"name": "a_au.pkg", "checksum": "", "kind": "au", "hash": "h3", "size": "10", "permalink": "https://h/3"}]})");
    boost::property_tree::ptree element;
    boost::property_tree::read_json(json, element);
    ProductDescription description(ProductInfo({"A", "soft", "0"}, "", ""));
    ASSERT_TRUE(AddResourceServerInfo(description, element));
    ASSERT_EQ(1u, description.components.size());
    EXPECT_EQ("vst3", description.components[0].kind);
}

TEST(ProductDescriptions, ReleaseNotesPage)
{
    TempRoot root;
    std::istringstream json(
        R"({"product_sku": "A b", "name": "A", "permalink": "https://h/a.pkg", "version": "2.0",
        "resources_site_link": "https://h/a", "release_notes_html": "<p>\u201cNew\u201d \u2018x\u2019</p>"})");
    boost::property_tree::ptree element;
    boost::property_tree::read_json(json, element);
    ProductDescription description(ProductInfo({"A b", "soft", "0"}, "", ""));
    ASSERT_TRUE(AddResourceServerInfo(description, element));
    const std::string page = Corvane::GetUserCacheFolder() + "temp/soft_A b.html";
    const std::string content = ReadFile(page);
    ASSERT_GT(content.size(), 198u);
    EXPECT_EQ(0u, content.find("<style type=\"text/css\"> \nh1"));
    EXPECT_EQ(196u, content.find("</style>") + 8);
    EXPECT_EQ("\n\n<p>\"New\" 'x'</p>", content.substr(196));
    EXPECT_EQ("file://" + Corvane::GetUserCacheFolder() + "temp/soft_A%20b.html",
              description.releaseNotesUrl);

    // A key that would lead out of the page folder gets no page; the description still holds.
    ProductDescription outside(ProductInfo({"..", "soft", "0"}, "", ""));
    element.put("product_sku", "..");
    ASSERT_TRUE(AddResourceServerInfo(outside, element));
    EXPECT_EQ("", outside.releaseNotesUrl);
}
