#include "testsupport/LogCapture.h"

#include "basictools/Resources.h"
#include "slcc/src/Controller/LoadOnlyPreferences.h"
#include "slcc/src/Controller/NoPreferences.h"
#include "slcc/src/Controller/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Corvane::Testing::LogCapture;

using namespace Corvane::SonicLoom;
namespace fs = std::filesystem;

namespace
{
class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        log.Clear();
        char pattern[] = "/tmp/slprefs-XXXXXX";
        root = mkdtemp(pattern);
        setenv("SONICLOOM_ROOT", root.c_str(), 1);
        fs::create_directories(root + "/res");
        CSingleton<Corvane::Resources>::getInstance()->SetResourcesFolder(root + "/res/");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string PrefPath() const { return root + "/res/tmp/sl.pref.xml"; }
    void WritePrefs(const std::string& params)
    {
        fs::create_directories(root + "/res/tmp");
        std::ofstream(PrefPath()) << "<?xml version=\"1.0\"?><rootnode>" << params << "</rootnode>";
    }
    std::string ReadPrefs() const
    {
        std::ifstream in(PrefPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LogCapture log;
    std::string root;
};
} // namespace

TEST_F(PreferencesTest, SaveCreatesFolderAndRoundTripsEntries)
{
    Preferences prefs(Preferences::DefaultFileName);
    ASSERT_FALSE(prefs.Load());
    EXPECT_TRUE(log.Contains(" Error on opening preferences XML file : " + PrefPath()));
    ASSERT_TRUE(prefs.Save());
    EXPECT_NE(ReadPrefs().find("rootnode"), std::string::npos);

    prefs.SetPref("__SKIN__", "Dark");
    prefs.SetPref("Gain", "1.000000", std::string("SER 1"));
    ASSERT_TRUE(prefs.Save());

    Preferences again(Preferences::DefaultFileName);
    ASSERT_TRUE(again.Load());
    const auto entries = again.GetPrefs();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "__SKIN__");
    EXPECT_FALSE(entries[0].device.has_value());
    EXPECT_EQ(entries[1].value, "1.000000");
    EXPECT_EQ(entries[1].device, std::optional<std::string>("SER 1"));
}

TEST_F(PreferencesTest, OlderNamesAreConverted)
{
    struct Case
    {
        const char* stored;
        const char* name;
        std::optional<std::string> device;
    };
    const Case cases[] = {
        {"__ABC__X", "X", std::string("ABC")},  {"__Y", "Y", std::string("Y")},
        {"__SKIN__", "__SKIN__", std::nullopt}, {"__LANGUAGE__", "__LANGUAGE__", std::nullopt},
        {"Plain", "Plain", std::nullopt},
    };
    std::string params;
    for (const auto& c : cases)
        params += std::string("<param name=\"") + c.stored + "\" value=\"1\"/>";
    WritePrefs(params);
    Preferences prefs(Preferences::DefaultFileName);
    ASSERT_TRUE(prefs.Load());
    const auto entries = prefs.GetPrefs();
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(entries[i].name, cases[i].name);
        EXPECT_EQ(entries[i].device, cases[i].device);
    }
}

TEST_F(PreferencesTest, MissingValueFailsTheLoad)
{
    WritePrefs("<param name=\"A\" value=\"1\"/><param name=\"B\"/>");
    Preferences prefs(Preferences::DefaultFileName);
    EXPECT_FALSE(prefs.Load());
    EXPECT_TRUE(log.Contains("[XML] Error on parse preferences file " + PrefPath() + " : "));
    EXPECT_TRUE(log.Contains("Attribute (value) required not defined"));
    EXPECT_EQ(prefs.GetPrefs().size(), 1u);
}

TEST_F(PreferencesTest, MatchingAndTextChecks)
{
    Preferences prefs(Preferences::DefaultFileName);
    prefs.SetPref("Gain", "1", std::string("A"));
    prefs.SetPref("Gain", "2", std::string("B"));
    // Without a device the first entry of the name is the match, whatever its device.
    prefs.SetPref("Gain", "3");
    EXPECT_EQ(prefs.Find("Gain", std::string("A")), "3");
    EXPECT_EQ(prefs.Find("Gain", std::string("B")), "2");
    EXPECT_EQ(prefs.Find("Gain", std::string("C")), "");

    prefs.SetPref("Name", "caf\xC3\xA9");
    EXPECT_TRUE(log.Contains("Cannot write preference Name with value caf"));
    EXPECT_EQ(prefs.Find("Name", std::nullopt), "");
    prefs.acceptAnyText = true;
    prefs.SetPref("Name", "caf\xC3\xA9");
    EXPECT_EQ(prefs.Find("Name", std::nullopt), "caf\xC3\xA9");

    prefs.RemovePref("Gain", std::string("B"));
    EXPECT_EQ(prefs.Find("Gain", std::string("B")), "");
    EXPECT_EQ(prefs.Find("Gain", std::string("A")), "3");
}

TEST_F(PreferencesTest, LoadOnlyAndNoPreferencesNeverWrite)
{
    WritePrefs("<param name=\"CvButtonBehavior\" value=\"1\"/>");
    LoadOnlyPreferences loadOnly;
    ASSERT_TRUE(loadOnly.Load());
    EXPECT_EQ(loadOnly.Find("CvButtonBehavior", std::nullopt), "1");
    loadOnly.SetPref("CvButtonBehavior", "0");
    EXPECT_FALSE(loadOnly.Save());
    EXPECT_NE(ReadPrefs().find("value=\"1\""), std::string::npos);

    NoPreferences none;
    none.SetPref("A", "1");
    EXPECT_EQ(none.Find("A", std::nullopt), "");
    EXPECT_FALSE(none.Load());
    EXPECT_FALSE(none.Save());
    EXPECT_FALSE(none.IsValidText("plain"));
}

TEST_F(PreferencesTest, AFullPathIsTheFileWhereverTheResourcesAre)
{
    const std::string file = root + "/config/tmp/sl.pref.xml";
    Preferences prefs(file);
    prefs.SetPref("LastConnectedDevice", "uid-1");
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(PrefPath()));

    Preferences again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Find("LastConnectedDevice", std::nullopt), "uid-1");
}
