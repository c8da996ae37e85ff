#include "jucecorvanelib/src/Preset/tests/ManagerDoubles.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "jucecorvanelib/src/Preset/tests/TestInstruments.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include "jucecorvanelib/src/Preset/PresetExportResult.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ManagerDoubles;
using Corvane::Testing::LogCapture;
namespace fs = std::filesystem;

namespace
{

class ManagerParts : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TestInstruments::Register(); }

    // A host preset with two named parts, the second holding two former parts of its own.
    static PresetData HostMulti()
    {
        PresetData preset = PresetSandbox::MakePreset("Duo", "Mine", TestInstruments::kHost);
        preset.mId.mMode = PresetDataId::eMode_Multi;
        preset.mParts.resize(2);
        preset.mParts[0].mName = "Left";
        preset.mParts[1].mName = "Right";
        preset.mParts[1].mMode = PresetDataId::eMode_Multi;
        preset.mSubParts.resize(2);
        preset.mSubParts[1].resize(2);
        preset.mSubParts[1][1].mName = "Right B";
        return preset;
    }

    PresetSandbox::Sandbox sandbox;
    LogCapture log;
};

} // namespace

TEST_F(ManagerParts, SettingTheCurrentPresetBuildsAMissingPathAndMergesPartSlots)
{
    TestManager manager;
    manager.mUserPresetsFolder = sandbox.Path().string();
    ScriptedController& controller = manager.InstallController();
    controller.presetsFolder = (sandbox.Path() / "lib" / "Presets").string();
    CountingListener listener(manager);
    manager.mIsCurrentPresetModified = true;

    manager.SetCurrentPreset(HostMulti(), "", 0);
    const std::string built = (sandbox.Path() / "lib" / "Loom Host" / "User" / "Mine" / "Duo").string();
    EXPECT_EQ(manager.mCurrentPresetPath, built);
    EXPECT_EQ(log.Count("SetCurrentPreset -> Got an empty path, set path to \"" + built + "\""), 1);
    EXPECT_FALSE(manager.mIsCurrentPresetModified);
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mInstrumentVersion, "2.1.0.9");

    // A part slot: slot 2 of the given multi replaces slot 2 of the edited one, values merge.
    PresetData other = HostMulti();
    other.mParts[1].mName = "New Right";
    other.mParts[1].mInstrumentId = TestInstruments::kSynth;
    other.mParameters = {{"_Slot2_Cutoff", 0.9f}};
    manager.mIsCurrentPresetModified = true;
    manager.SetCurrentPreset(other, "/x/y", 2);
    const PresetData& edited = manager.mCurrentEditedPreset;
    EXPECT_EQ(edited.mId.mName, "Duo");
    EXPECT_EQ(edited.mParts[1].mName, "New Right");
    EXPECT_EQ(edited.mId.mInstrumentPart2, TestInstruments::kSynth);
    EXPECT_EQ(edited.mParameters.at("_Slot2_Cutoff"), 0.9f);
    EXPECT_EQ(edited.mParameters.at("Cutoff"), 0.25f);
    EXPECT_TRUE(manager.mIsCurrentPresetModified);
    EXPECT_EQ(manager.mLoadSlot, 2u);
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 1}));
}

TEST_F(ManagerParts, PartEditsNotifyOnlyWhenSomeoneListens)
{
    TestManager manager;
    manager.mCurrentEditedPreset = HostMulti();

    manager.SetPartPresetName("Renamed", 0, 1);
    EXPECT_EQ(manager.mCurrentEditedPreset.mParts[1].mName, "Renamed");
    EXPECT_TRUE(manager.mIsCurrentPresetModified);
    EXPECT_EQ(manager.mNotifiedPresetId.mName, "");

    CountingListener listener(manager);
    struct Case
    {
        std::uint32_t part, subIndex;
        std::string name;
        std::uint32_t notifiedSubIndex;
    };
    // Part 2 is multi: its former parts can be chosen; part 0 chooses among the parts.
    const Case cases[] = {
        {2, 1, "Right B", 1},
        {2, 5, "Renamed", IPresetManager::kNoSubIndex},
        {0, 0, "Left", 0},
        {0, 9, "Duo", IPresetManager::kNoSubIndex},
    };
    for (const Case& c : cases)
    {
        manager.NotifyPartPresetSelected(PresetDataId(), c.part, c.subIndex);
        EXPECT_EQ(listener.partName, c.name);
        EXPECT_EQ(listener.lastPart, c.part);
        EXPECT_EQ(listener.lastSubIndex, c.notifiedSubIndex);
    }
    listener.codes.clear();
    manager.NotifyPartPresetSelected(PresetDataId(), 3, 0);
    manager.SetPartPresetName("Nobody", 4, 0);
    EXPECT_TRUE(listener.codes.empty());
}

TEST_F(ManagerParts, LoadingAStoredPresetIntoASlotIsOneTransaction)
{
    RecordingHistory history;
    TestManager manager;
    manager.history = &history;
    ScriptedController& controller = manager.InstallController();
    const fs::path stored = sandbox.Path() / "Mine" / "Bass";
    PresetSandbox::WriteRaw(stored, PresetSandbox::MakePreset("Bass", "Mine", TestInstruments::kSynth));
    controller.paths["Bass"] = stored.string();
    manager.mCurrentEditedPreset = HostMulti();

    PresetDataId bass;
    bass.mName = "Bass";
    bass.mPack = "Mine";
    EXPECT_TRUE(manager.LoadPresetIntoSlot(bass, 0, 1, false));
    EXPECT_EQ(history.opened, (std::vector<std::string>{"Single 2 Load : Bass"}));
    EXPECT_EQ(history.closed, (std::vector<bool>{false}));
    EXPECT_EQ(manager.mCurrentEditedPreset.mParts[1].mName, "Bass");

    PresetDataId missing;
    missing.mName = "Gone";
    EXPECT_FALSE(manager.LoadPresetIntoSlot(missing, 0, 0, false));
    EXPECT_EQ(manager.mCurrentEditedPreset.mParts[0].mName, "Left");
    EXPECT_EQ(history.closed.size(), 2u);
}

TEST_F(ManagerParts, ABankCarriesTheLiveStateOfTheEditedPreset)
{
    TestManager manager;
    manager.mCurrentEditedPreset = PresetSandbox::MakePreset("Lead", "Mine");
    const std::string bank = (sandbox.Path() / "out.bank").string();
    const PresetExportResult result = manager.Export(
        bank, {PresetSandbox::MakePreset("Lead", "Mine"), PresetSandbox::MakePreset("Pad", "Mine")});
    ASSERT_TRUE(result.mSucceeded) << result.mMessage;

    std::vector<PresetData> back;
    std::vector<PresetDataId> failed;
    ASSERT_TRUE(manager.Import(bank, back, failed));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].mId.mName, "Lead");
    EXPECT_EQ(back[0].mParameters.count("P1"), 1u); // stored from the live parameters
    EXPECT_EQ(back[1].mParameters.count("P1"), 0u);
}

TEST_F(ManagerParts, ConvertingTheSingleOnSlotOneMarksThePreset)
{
    TestManager manager;
    CountingListener listener(manager);
    PresetDataId& id = manager.mCurrentEditedPreset.mId;
    id.mInstrumentId = TestInstruments::kHost;
    id.mInstrumentPart1 = TestInstruments::kSynth;
    id.mInstrumentPart2 = TestInstruments::kEffect;
    EXPECT_TRUE(manager.ConvertSingleOnSlot1ToMulti());
    EXPECT_EQ(id.mMode, PresetDataId::eMode_Multi);
    EXPECT_EQ(id.mRuntimeValue, 0x101);
    EXPECT_TRUE(manager.mIsCurrentPresetModified);
    EXPECT_EQ(listener.codes, (std::vector<int>{1}));

    manager.ConvertCurrentEditedPresetFromMultiToSingle();
    EXPECT_EQ(id.mMode, PresetDataId::eMode_Single);
}
