// The software mixer's preset files: what an export holds, what an import writes and puts back,
// the reset to defaults, and the preset folders with their name rules.
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include "basictools/Resources.h"
#include "slcc/src/Controller/MixerPresetFileManager.h"
#include "slcc/src/Controller/MixerPresetStore.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/SonicloomController.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{
using Lines = std::vector<std::string>;

// Two mixer channels' level and mute, a channel name, and one parameter kept out of mixer presets.
constexpr char kMixerDescription[] = R"(<rootnode>
  <usb vendor-id="0x2F1C" product-id="0xAF20" sku="SL-ZENTOR"/>
  <internal>
    <param name="Level 1" paramid="100" defaultvalnorm="0.5" savedinpreset="true"/>
    <param name="Mute 1" paramid="101" defaultvalnorm="0" savedinpreset="true"/>
    <param name="Level 2" paramid="102" defaultvalnorm="0.5" savedinpreset="true"/>
    <param name="Name 1" paramid="103" valtype="string" data-size="6" data="Mic" defaultval="Mic"
           savedinpreset="true"/>
    <param name="Sample Clock" paramid="104" defaultvalnorm="0"/>
  </internal>
</rootnode>)";

class RecordingController : public SonicloomController
{
public:
    RecordingController()
        : SonicloomController(SupportedProductIds, PreferencesType::ReadWrite, Preferences::DefaultFileName)
    {
    }
    void UpdateParamInGuiThread(std::uint32_t id, float value, const Bytes& raw, bool displayOnly) override
    {
        if (++writes == failingWrite)
            throw std::runtime_error("the device went away");
        std::ostringstream event;
        event << GetParameters().GetParamById(id).name << "=";
        if (raw.empty())
            event << value;
        else
            event << "'" << std::string(raw.begin(), raw.end()) << "'";
        events.push_back(event.str());
        SonicloomController::UpdateParamInGuiThread(id, value, raw, displayOnly);
    }
    Lines events;
    int writes = 0;
    int failingWrite = 0;
};

class MixerPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
        folder.Write("res/param_base.xml", R"(<rootnode><internal><param name="BASE_Size" paramid="next"/>
            </internal></rootnode>)");
        controller = std::make_unique<RecordingController>();
        ASSERT_TRUE(parameters().LoadBaseParameters());
        ASSERT_TRUE(
            parameters().LoadDeviceParameters(folder.Write("res/mixer/param.xml", kMixerDescription)));
    }
    USBParameterDescriptors& parameters() { return controller->GetParameters(); }
    float Value(std::uint32_t id) { return parameters().GetParamById(id).value.GetFloat(); }
    std::string Text(std::uint32_t id) { return parameters().GetParamById(id).value.CopyBytes(); }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    TempFolder folder;
    std::unique_ptr<RecordingController> controller;
};
} // namespace

TEST_F(MixerPresets, AnExportHoldsTheVersionLineAndOnlyTheMixerParameters)
{
    parameters().SetParamValue(100, false, 0.00001f);
    parameters().SetParamValue(101, false, 1.0f);
    MixerPresetFileManager files(*controller);
    files.ExportMixerPreset(folder.Path("mix.pbp"));
    EXPECT_EQ(folder.Read("mix.pbp"),
              "PresetVersion: 1\nLevel 1\n1e-05\nMute 1\n1\nLevel 2\n0.5\nName 1\nMic\n");
    EXPECT_THROW(files.ExportMixerPreset(folder.Path("missing/mix.pbp")), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
}

TEST_F(MixerPresets, AnImportWritesOnlyWhatDiffersAndReadsCarriageReturnFiles)
{
    struct Case
    {
        const char* what;
        std::string file;
        Lines writes;
    };
    const Case cases[] = {
        {"line feeds",
         "PresetVersion: 1\nLevel 1\n0.25\nMute 1\n0\nLevel 2\n0.5000001\nName 1\nVoice\n",
         {"Level 1=0.25", "Level 2=0.5", "Name 1='Voice'"}},
        {"carriage returns",
         "PresetVersion: 1\r\nLevel 1\r\n0.25\r\nName 1\r\nVocals long\r\n",
         {"Level 1=0.25", "Name 1='Vocals'"}},
        {"only the version line", "PresetVersion: 1\n", {}},
        {"names it lacks or keeps out, an unreadable number",
         "PresetVersion: 1\nSample Clock\n1\nNowhere\n1\nMute 1\nloud\n",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        MixerPresetFileManager files(*controller);
        files.ImportMixerPreset(folder.Write("in.pbp", c.file));
        EXPECT_EQ(controller->events, c.writes);
        EXPECT_FLOAT_EQ(Value(104), 0.0f);
    }
    EXPECT_TRUE(log.Contains("Fail to read float value of param with id=101."));
    EXPECT_TRUE(log.Contains("Preset file version number: 1"));
}

TEST_F(MixerPresets, AFailedImportPutsTheValuesBackAndReportsIt)
{
    MixerPresetFileManager files(*controller);
    controller->failingWrite = 3;
    EXPECT_THROW(files.ImportMixerPreset(folder.Write("in.pbp", "PresetVersion: 1\nLevel 1\n0.25\nMute 1\n1\n"
                                                                "Level 2\n0.75\n")),
                 std::runtime_error);
    EXPECT_EQ(controller->events, (Lines{"Level 1=0.25", "Mute 1=1", "Level 1=0.5", "Mute 1=0"}));
    EXPECT_FLOAT_EQ(Value(100), 0.5f);
    EXPECT_FLOAT_EQ(Value(101), 0.0f);

    controller->events.clear();
    EXPECT_THROW(files.ImportMixerPreset(folder.Write("bad.pbp", "PresetVersion: x\nLevel 1\n0.25\n")),
                 std::runtime_error);
    EXPECT_THROW(files.ImportMixerPreset(folder.Path("none.pbp")), std::runtime_error);
    EXPECT_TRUE(controller->events.empty());
    EXPECT_TRUE(log.Contains("Failed to read preset file version number"));
}

TEST_F(MixerPresets, ResetToDefaultsWritesOnlyChangedValues)
{
    MixerPresetFileManager files(*controller);
    files.ResetToDefaults();
    EXPECT_TRUE(controller->events.empty());
    parameters().SetParamValue(102, false, 0.9f);
    parameters().SetParamValue(103, std::string("Gtr"), false);
    parameters().SetParamValue(104, false, 1.0f);
    files.ResetToDefaults();
    EXPECT_EQ(controller->events.size(), 2u);
    EXPECT_EQ(controller->events[0], "Level 2=0.5");
    EXPECT_EQ(controller->events[1], "Name 1='Mic'");
    EXPECT_FLOAT_EQ(Value(102), 0.5f);
    EXPECT_EQ(Text(103).substr(0, 4), std::string("Mic\0", 4));
    EXPECT_FLOAT_EQ(Value(104), 1.0f);
}

TEST_F(MixerPresets, TheStoreListsBothFoldersAndKeepsNamesInsideTheUserFolder)
{
    folder.Write("res/preset/Factory/Default.pbp", "PresetVersion: 1\n");
    folder.Write("user/preset/User/Default.pbp", "PresetVersion: 1\n");
    folder.Write("user/preset/Other/Loose.pbp", "PresetVersion: 1\n");
    folder.Write("user/preset/User/notes.txt", "");
    const MixerPresetStore store(folder.Path("res/preset"), folder.Path("user/preset"));
    std::vector<MixerPresetStore::Entry> listed = store.List();
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b)
              { return a.name != b.name ? a.name < b.name : a.factory < b.factory; });
    EXPECT_EQ(listed, (std::vector<MixerPresetStore::Entry>{
                          {"Default", false}, {"Default", true}, {"Loose", false}}));

    MixerPresetFileManager files(*controller);
    const std::string name =
        MixerPresetStore::CutName("A twenty-five byte name!!", MixerPresetStore::kDefaultMaxNameLength);
    store.Save(files, name);
    EXPECT_EQ(name, "A twenty-five byte n");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("user/preset/User/A twenty-five byte n.pbp")));

    for (const char* outside : {"../x", "a/b", "..\\x"})
    {
        EXPECT_EQ(store.FileOf(outside, false), std::nullopt) << outside;
        EXPECT_THROW(store.Save(files, outside), std::runtime_error) << outside;
        EXPECT_THROW(store.Rename("Default", outside), std::runtime_error) << outside;
        EXPECT_THROW(store.Remove(outside), std::runtime_error) << outside;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("user/preset/x.pbp")));

    store.Rename("Default", "Live");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("user/preset/User/Live.pbp")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("user/preset/User/Default.pbp")));
    store.Rename("Absent", "Other");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("user/preset/User/Other.pbp")));
    store.Remove("Live");
    store.Remove("Live");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("user/preset/User/Live.pbp")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("res/preset/Factory/Default.pbp")));
}

TEST(MixerPresetNames, OnlySevenBitNamesWithoutReservedCharactersAreValid)
{
    struct Case
    {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"Live set", true},  {"#1 (loud) [a]&'", true},
        {"tab\there", true}, {"", false},
        {"\xc3\xa9", false}, {"a<b", false},
        {"a>b", false},      {"a:b", false},
        {"a\"b", false},     {"a/b", false},
        {"a\\b", false},     {"a|b", false},
        {"a?b", false},      {"a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixerPresetStore::IsValidPresetFileName(c.name), c.valid) << c.name;
    EXPECT_EQ(MixerPresetStore::CutName("abc", -1), "abc");
    EXPECT_EQ(MixerPresetStore::CutName("abc", 2), "ab");
}
