#include "localization/src/Dictionary.h"
#include "localization/src/DynamicFields.h"
#include "localization/src/RuntimeTextTranslation.h"

#include "basictools/Resources.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Corvane;
namespace fs = std::filesystem;

namespace
{

struct ExtractCase
{
    const char* text;
    const char* normalized;
    std::vector<std::string> fields;
    // Named by their text: the default would print the bytes of the pointers.
    friend void PrintTo(const ExtractCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DynamicFieldsExtract : public testing::TestWithParam<ExtractCase>
{
};

TEST_P(DynamicFieldsExtract, NumbersTheFields)
{
    std::vector<std::string_view> fields;
    EXPECT_EQ(DynamicFields::Extract(GetParam().text, fields), GetParam().normalized);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicFieldsExtract,
    testing::Values(ExtractCase{"Set {Gain} to {-3 dB}", "Set {1} to {2}", {"Gain", "-3 dB"}},
                    ExtractCase{"no fields", "no fields", {}}, ExtractCase{"{a}{}", "{1}{2}", {"a", ""}},
                    ExtractCase{"tail {", "tail {", {}}, ExtractCase{"open {a", "open {a", {}},
                    // Fields found before the fault stay in the list.
                    ExtractCase{"{a} then {b {c}", "{a} then {b {c}", {"a"}},
                    ExtractCase{"x } {y}", "x } {1}", {"y"}}));

struct ReplaceCase
{
    const char* text;
    const char* expected;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DynamicFieldsReplace : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(DynamicFieldsReplace, PutsTheFieldsBack)
{
    const std::vector<std::string_view> fields{"five", "six"};
    EXPECT_EQ(DynamicFields::Replace(GetParam().text, fields), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicFieldsReplace,
    testing::Values(ReplaceCase{"{2} after {1}", "six after five"}, ReplaceCase{"plain", "plain"},
                    ReplaceCase{"{002}", "six"}, ReplaceCase{"{3} kept", "{3} kept"},
                    ReplaceCase{"{0}", "{0}"}, ReplaceCase{"{007}", "{7}"}, ReplaceCase{"{name}", "{name}"},
                    ReplaceCase{"{}", "{}"},
                    ReplaceCase{"{99999999999999999999999}", "{99999999999999999999999}"},
                    ReplaceCase{"{1} and {", "{1} and {"}, ReplaceCase{"{1 {2}}", "{1 {2}}"}));

const char* const kGerman = R"(<?xml version="1.0" encoding="utf-8"?>
<xliff version="1.2">
  <file source-language="en" target-language="de" datatype="plaintext" original="ui">
    <body>
      <trans-unit id="Volume {1} dB"><source>Volume {1} dB</source><target>Lautstärke {1} dB</target></trans-unit>
      <trans-unit id="Save changes to {1} before loading?"><source>x</source><target>Änderungen an {1} vor dem Laden sichern?</target></trans-unit>
      <trans-unit id="Mute"><source>Mute</source><target>Stumm</target></trans-unit>
      <trans-unit id="Mute"><source>Mute</source><target>Leise</target></trans-unit>
      <note>not a unit</note>
      <trans-unit id="Solo"><source>Solo only</source><target></target></trans-unit>
      <trans-unit id="Bypass"><source/><target/></trans-unit>
      <trans-unit><source>no id</source><target>ohne</target></trans-unit>
      <trans-unit id="A &amp; B"><source>A &amp; B</source><target>A &amp; B übersetzt</target></trans-unit>
    </body>
  </file>
</xliff>
)";

// A resources tree in a temporary folder, made the application's resources folder.
class LocalizationFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "l10ntest-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        ::setenv("SONICLOOM_ROOT", m_root.c_str(), 1);
        m_resources = m_root / "app" / "resources";
        fs::create_directories(m_resources / "localization");
        Write("de", kGerman);
        Write("en", "<xliff><file><body/></file></xliff>");
        Write("fr", "<xliff><file></file></xliff>");
        Write("it", "<xliff><file><body><trans-unit id=\"x\"></body></file></xliff>");
        CSingleton<Resources>::getInstance()->SetResourcesFolder(m_resources.string() + "/");
        CSingleton<RuntimeTextTranslation>::deleteInstance();
    }
    void TearDown() override
    {
        CSingleton<RuntimeTextTranslation>::deleteInstance();
        fs::remove_all(m_root);
    }
    void Write(const std::string& language, const std::string& content)
    {
        std::ofstream(m_resources / "localization" / (language + "-generated.xliff")) << content;
    }

    fs::path m_root;
    fs::path m_resources;
};

TEST_F(LocalizationFolders, DictionaryIsFoundUnderTheResourcesFolder)
{
    Dictionary dictionary("de", "");
    EXPECT_EQ(dictionary.folder, (m_resources / "localization").string() + "/");
    EXPECT_EQ(dictionary.language, "de");
    EXPECT_EQ(dictionary.words.at("Mute"), "Stumm");     // the first of two wins
    EXPECT_EQ(dictionary.words.at("Solo"), "Solo only"); // empty target: the source
    EXPECT_EQ(dictionary.words.at("Bypass"), "Bypass");  // both empty: the key
    EXPECT_EQ(dictionary.words.at("A & B"), "A & B übersetzt");
    EXPECT_EQ(dictionary.words.size(), 6u);
}

TEST_F(LocalizationFolders, FailedSwitchKeepsTheLanguageAndEmptiesTheTable)
{
    Dictionary dictionary("de", "");
    ASSERT_FALSE(dictionary.words.empty());
    for (const char* language : {"xx", "fr", "it"})
    {
        EXPECT_FALSE(dictionary.SetLanguage(language)) << language;
        EXPECT_EQ(dictionary.language, "de");
        EXPECT_TRUE(dictionary.words.empty());
    }
    EXPECT_TRUE(dictionary.SetLanguage("en")); // a file without units still counts as read
    EXPECT_EQ(dictionary.language, "en");
    EXPECT_FALSE(dictionary.SetLanguage(""));
    EXPECT_EQ(dictionary.language, "en");
}

TEST_F(LocalizationFolders, NoFolderWithoutAResourcesPath)
{
    for (const fs::path& resources : {m_root / "app" / "Assets", m_root / "gone" / "resources"})
    {
        CSingleton<Resources>::getInstance()->SetResourcesFolder(resources.string());
        Dictionary dictionary("de", "");
        EXPECT_EQ(dictionary.folder, "") << resources;
        EXPECT_FALSE(dictionary.SetLanguage("de"));
        EXPECT_TRUE(dictionary.words.empty());
    }
    Dictionary explicitFolder("de", (m_resources / "localization").string());
    EXPECT_EQ(explicitFolder.words.at("Mute"), "Stumm");
}

TEST_F(LocalizationFolders, MarkedTextsAreTranslatedWithTheirFields)
{
    RuntimeTextTranslation* translation = CSingleton<RuntimeTextTranslation>::getInstance();
    ASSERT_TRUE(translation->dictionary.SetLanguage("de"));
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Tr{Volume {5} dB}", "Lautstärke 5 dB"},
        {"Tr{Save changes to {My Preset} before loading?}", "Änderungen an My Preset vor dem Laden sichern?"},
        {"Tr{Mute}", "Stumm"},
        {"Tr{Gain {3} dB}", "Gain 3 dB"}, // no entry: the key without braces
        {"Tr{Unknown}", "Unknown"},
        {"Tr{}", ""},
        {"Tr{", "Tr{"},
        {"Tr{x", "Tr{x"},
        {"Mute", "Mute"},
        {"Say Tr{Mute}", "Say Tr{Mute}"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(translation->TranslateIfMarked(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(translation->Translate("Volume {-3} dB"), "Lautstärke -3 dB");
}

TEST_F(LocalizationFolders, GetTranslationFollowsTheCurrentInstance)
{
    const std::string key = "Volume {7} dB";
    EXPECT_EQ(RuntimeTextTranslation::GetTranslation(key.data(), key.size()),
              "Volume 7 dB"); // "en" has no entry
    CSingleton<RuntimeTextTranslation>::getInstance()->dictionary.SetLanguage("de");
    EXPECT_EQ(RuntimeTextTranslation::GetTranslation(key.data(), key.size()), "Lautstärke 7 dB");
    // Released and made again (as at shutdown or in a new session): no stale instance is used.
    CSingleton<RuntimeTextTranslation>::deleteInstance();
    EXPECT_EQ(RuntimeTextTranslation::GetTranslation(key.data(), key.size()), "Volume 7 dB");
}

} // namespace

namespace
{

// Every dictionary shipped in the resources must load and carry translations.
TEST(ShippedDictionaries, LoadFromTheResourcesFolder)
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path folder = fs::path(source) / "resources" / "localization";
    ASSERT_TRUE(fs::exists(folder / "en-generated.xliff"));
    for (const fs::directory_entry& file : fs::directory_iterator(folder))
    {
        const std::string name = file.path().filename().string();
        const std::string suffix = "-generated.xliff";
        ASSERT_GT(name.size(), suffix.size()) << name;
        const std::string language = name.substr(0, name.size() - suffix.size());
        Dictionary dictionary(language, folder.string());
        EXPECT_EQ(dictionary.language, language);
        EXPECT_FALSE(dictionary.words.empty()) << name;
    }
    RuntimeTextTranslation translation(folder.string());
    EXPECT_EQ(translation.Translate("please_connect_{Studio 4}"), "Please connect your Studio 4");
}

} // namespace
