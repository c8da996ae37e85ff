#include "jucecorvanelib/src/Preset/tests/ManagerDoubles.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "jucecorvanelib/src/Preset/tests/TestInstruments.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/Preset/IPresetManagerMessageListener.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/ToolsMode.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace ManagerDoubles;
using Corvane::Testing::LogCapture;
namespace fs = std::filesystem;

namespace
{

class PresetManager : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TestInstruments::Register(); }

    PresetSandbox::Sandbox sandbox;
    LogCapture log;
};

PresetDataId SaveableId()
{
    PresetDataId id;
    id.mName = "Lead";
    id.mSoundDesigner = "Ann";
    id.mPack = "Mine";
    id.mType = "Keys";
    return id;
}

} // namespace

TEST_F(PresetManager, SaveGuardReportsTheFirstFailureOnly)
{
    struct Case
    {
        const char* what;
        std::string name, pack;
        bool soundDesign, preview;
        SaveCheckResult expected;
    };
    const Case cases[] = {
        {"name and bank empty",
         "",
         "",
         false,
         false,
         {false, "Missing information", "Preset's name is mandatory"}},
        {"reserved bank",
         "Lead",
         "Factory",
         false,
         false,
         {false, "Reserved bank name", "Factory is a reserved bank name"}},
        {"reserved in any case",
         "Lead",
         "fACTORY",
         false,
         false,
         {false, "Reserved bank name", "fACTORY is a reserved bank name"}},
        {"sound design goes on to the names",
         " Lead",
         "Factory",
         true,
         false,
         {false, "Action canceled", "This preset name cannot start or end with a space."}},
        {"sound design with good names", "Lead", "Factory", true, false, {true, "", ""}},
        {"bad bank before bad name",
         ".Lead",
         "Mine.",
         false,
         false,
         {false, "Action canceled", "This bank name cannot start or end with a dot."}},
        {"preview before everything",
         "",
         "",
         false,
         true,
         {false, "Preview Mode", "Save is disabled on preview mode"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestManager manager;
        manager.soundDesign = c.soundDesign;
        manager.preview = c.preview;
        PresetDataId id = SaveableId();
        id.mName = c.name;
        id.mPack = c.pack;
        const SaveCheckResult result = manager.ValidateBeforeSave(id);
        EXPECT_EQ(result.ok, c.expected.ok);
        EXPECT_EQ(result.title, c.expected.title);
        EXPECT_EQ(result.message, c.expected.message);
    }
}

TEST_F(PresetManager, SavesWriteVerifiedFilesAndAFailedSaveLeavesTheEditedPresetAlone)
{
    TestManager manager;
    manager.mUserPresetsFolder = sandbox.Path().string();
    manager.mCurrentEditedPreset = PresetSandbox::MakePreset("Current", "Mine");
    const std::string before = PresetSandbox::Archive(manager.mCurrentEditedPreset);

    PresetData hostile = PresetSandbox::MakePreset("../Escape", "Mine");
    EXPECT_FALSE(manager.SavePreset(hostile, 0, true));
    EXPECT_EQ(PresetSandbox::Archive(manager.mCurrentEditedPreset), before);
    EXPECT_TRUE(log.Contains("could not save to file "));
    EXPECT_EQ(sandbox.Listing().count("Escape"), 0u);

    PresetData saved = PresetSandbox::MakePreset("Saved", "Mine");
    ASSERT_TRUE(manager.SavePreset(saved, 0, true));
    const fs::path file = sandbox.Path() / "User" / "Mine" / "Saved";
    PresetData readBack;
    ASSERT_TRUE(PresetData::ReadPresetFile(file.string(), readBack, 0));
    // The values come from the live parameters, the identity from the preset.
    EXPECT_EQ(readBack.mParameters.at("P1"), 0.5f);
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, "Saved");
    EXPECT_EQ(manager.mCurrentPresetPath, file.string());
    EXPECT_FALSE(manager.mIsCurrentPresetModified);
}

TEST_F(PresetManager, NotificationsReachListenersOnTheMessageThread)
{
    TestManager manager;
    CountingListener listener(manager);

    manager.PostPresetManagerMessage(IPresetManager::ePresetStructureChanged);
    EXPECT_EQ(listener.codes, (std::vector<int>{1}));

    std::thread worker([&] { manager.PostPresetManagerMessage(IPresetManager::ePresetStructureChanged); });
    worker.join();
    EXPECT_EQ(listener.codes.size(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return listener.codes.size() == 2; }));
    EXPECT_FALSE(listener.offMessageThread);

    // Unknown codes and foreign messages are ignored.
    for (int code : {3, 7, -1})
        manager.PostPresetManagerMessage(code);
    struct Foreign : juce::Message
    {
    };
    manager.mMessageListener->postMessage(new Foreign);
    manager.mMessageListener->postMessage(new IPresetManagerMessageListener::Message(3));
    manager.PostPresetManagerMessage(IPresetManager::eCurrentPresetChanged);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_EQ(listener.codes, (std::vector<int>{1, 1, 2}));

    manager.mNotifiedPresetId.mName = "Part";
    manager.mNotifiedPart = 2;
    manager.mNotifiedSubIndex = 1;
    manager.PostPresetManagerMessage(IPresetManager::ePartPresetChanged);
    EXPECT_EQ(listener.partName, "Part");
    EXPECT_EQ(listener.lastPart, 2u);
    EXPECT_EQ(listener.lastSubIndex, 1u);
}

TEST_F(PresetManager, AThrowingListenerIsLoggedAndTheOthersAreStillTold)
{
    struct Throwing : IPresetManager::IListener
    {
        using IListener::IListener;
        void OnCurrentPresetChanged() override {}
        void OnPresetStructureChanged() override { throw std::runtime_error("listener broke"); }
    };
    TestManager manager;
    Throwing throwing(manager);
    std::thread worker([&] { manager.PostPresetManagerMessage(IPresetManager::ePresetStructureChanged); });
    worker.join();
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("listener broke"); }));
}

TEST_F(PresetManager, WithoutAWrapperLoadingThrowsAndParameterTextsAreEmpty)
{
    TestManager manager(false);
    PresetData preset = PresetSandbox::MakePreset("Lead", "Mine");
    try
    {
        manager.LoadPreset(preset, PresetLoadRequest());
        FAIL() << "no exception";
    }
    catch (const Corvane::CException& error)
    {
        EXPECT_NE(
            std::string(error.what()).find("You need to define a mPresetParamWrapper to use this function "),
            std::string::npos);
    }
    EXPECT_EQ(manager.GetParameterName(4), "");
    EXPECT_EQ(manager.GetParameterKey(4), "");
    EXPECT_EQ(manager.FormatParameterValue("Cutoff", 0.5f),
              std::make_pair(std::string("Cutoff"), std::string("0.500000")));
}

TEST_F(PresetManager, TurningMultiToSingleKeepsTheRemainingPartsName)
{
    struct Case
    {
        std::vector<std::string> parts;
        std::uint32_t removed;
        std::string name;
    };
    const Case cases[] = {
        {{"One", "Two"}, 2, "One"},
        {{"One", "Two"}, 1, "Two"},
        {{"One", "Two", "Three"}, 2, "Multi"},
    };
    for (const Case& c : cases)
    {
        TestManager manager;
        CountingListener listener(manager);
        manager.mCurrentEditedPreset.mId.mName = "Multi";
        manager.mCurrentEditedPreset.mId.mMode = PresetDataId::eMode_Multi;
        for (const auto& name : c.parts)
            manager.mCurrentEditedPreset.mParts.emplace_back().mName = name;
        EXPECT_TRUE(manager.TurnMultiToSingle(c.removed));
        EXPECT_EQ(manager.mCurrentEditedPreset.mId.mName, c.name);
        EXPECT_EQ(manager.mCurrentEditedPreset.mId.mMode, PresetDataId::eMode_Single);
        EXPECT_EQ(listener.codes, (std::vector<int>{1}));
    }
}

TEST_F(PresetManager, ConvertingToMultiOpensOneTransactionOnlyForASingleTarget)
{
    RecordingHistory history;
    TestManager manager;
    manager.history = &history;
    CountingListener listener(manager);
    PresetDataId& id = manager.mCurrentEditedPreset.mId;
    id.mInstrumentId = TestInstruments::kHost;

    id.mMode = PresetDataId::eMode_Multi;
    manager.ConvertCurrentEditedPresetFromSingleToMulti(true);
    EXPECT_TRUE(history.opened.empty());
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_TRUE(manager.mCurrentEditedPreset.mParts.empty());

    id.mMode = PresetDataId::eMode_Single;
    id.mName = "Pad";
    manager.ConvertCurrentEditedPresetFromSingleToMulti(false);
    EXPECT_EQ(history.opened, (std::vector<std::string>{"Convert to Multi"}));
    EXPECT_EQ(history.closed, (std::vector<bool>{true}));
    EXPECT_EQ(manager.mCurrentEditedPreset.mId.mMode, PresetDataId::eMode_Multi);
    ASSERT_EQ(manager.mCurrentEditedPreset.mParts.size(), 2u);
    EXPECT_EQ(manager.mCurrentEditedPreset.mParts[1].mName, "Pad");
    EXPECT_EQ(manager.mCurrentEditedPreset.mSubParts.size(), 2u);
    EXPECT_EQ(listener.codes, (std::vector<int>{1}));
}

TEST_F(PresetManager, LoadingIntoASlotAsksTheHostsSlotZeroForASinglePreset)
{
    struct Case
    {
        std::int32_t mode;
        std::uint32_t askedSlot;
    };
    for (const Case c : {Case{PresetDataId::eMode_Single, 0}, Case{PresetDataId::eMode_Multi, 2}})
    {
        TestManager manager;
        PresetData preset = PresetSandbox::MakePreset("Host", "Mine", TestInstruments::kHost);
        preset.mId.mMode = c.mode;
        preset.mParts.resize(2);
        for (auto& part : preset.mParts)
            part.mName = part.mPack = "Part";
        preset.mParameters["P2"] = 0.75f;
        EXPECT_TRUE(manager.Wrapper().LoadPresetInSlot(preset, 2, 0));
        EXPECT_EQ(manager.Wrapper().idSlots, (std::vector<std::uint32_t>{c.askedSlot}));
        EXPECT_EQ(manager.Wrapper().loadedSlots, (std::vector<std::uint32_t>{2}));
        EXPECT_EQ(manager.Wrapper().set, (std::vector<float>{-1.0f, 0.75f}));
    }
}

TEST_F(PresetManager, ImportSavesUnderAFreeBankNameAndRefreshesOnceAtTheEnd)
{
    TestManager manager;
    ScriptedController& controller = manager.InstallController();
    const fs::path library = sandbox.Path() / "library";
    controller.presetsFolder = (library / "Presets").string();
    controller.existingIds = {"Pads_2/Lead"};
    controller.existingBanks = {"Pads_2"};
    controller.existingNames = {"Warm_7", "Warm_1"};
    const fs::path parked = fs::path(GetUserPackImagesFolder()) / "__Bank_Image";
    std::ofstream(parked) << "picture";

    std::vector<PresetData> presets{PresetSandbox::MakePreset("Lead", "Pads_2"),
                                    PresetSandbox::MakePreset("Warm_7", "Pads_2"),
                                    PresetSandbox::MakePreset("Soft", "Other")};
    presets[0].mId.mIsFactory = true;
    manager.AddPresetsToDataBase(presets, true);

    EXPECT_EQ(presets[0].mId.mPack, "Pads_1");
    EXPECT_FALSE(presets[0].mId.mIsFactory);
    EXPECT_EQ(presets[1].mId.mName, "Warm_2");
    EXPECT_EQ(presets[2].mId.mPack, "Pads_1");
    for (const char* name : {"Lead", "Warm_2", "Soft"})
    {
        PresetData readBack;
        EXPECT_TRUE(PresetData::ReadPresetFile((library / "User" / "Pads_1" / name).string(), readBack, 0))
            << name;
        EXPECT_EQ(readBack.mParameters.at("Cutoff"), 0.25f);
    }
    EXPECT_EQ(controller.added.size(), 3u);
    EXPECT_EQ(controller.added[1], "Pads_1/Warm_2 @ " + (library / "User" / "Pads_1" / "Warm_2").string());
    EXPECT_EQ(controller.refreshes, (std::vector<bool>{true}));
    EXPECT_EQ(controller.filterCalls, 0);
    EXPECT_FALSE(fs::exists(parked));
    EXPECT_TRUE(fs::exists(parked.parent_path() / "Pads_1.png"));
    EXPECT_FALSE(manager.mListRefreshSuspended);
}

TEST_F(PresetManager, ImportWritesNothingOutsideItsFolders)
{
    TestManager manager;
    ScriptedController& controller = manager.InstallController();
    const fs::path library = sandbox.Path() / "a" / "library";
    controller.presetsFolder = (library / "Presets").string();
    const fs::path parked = fs::path(GetUserPackImagesFolder()) / "__Bank_Image";
    std::ofstream(parked) << "picture";

    std::vector<PresetData> presets{PresetSandbox::MakePreset("Lead", "../../x"),
                                    PresetSandbox::MakePreset("../y", "../../x")};
    manager.AddPresetsToDataBase(presets, true);

    EXPECT_EQ(log.Count("Import : could not save to file "), 2);
    EXPECT_TRUE(log.Contains("could not rename bank png file to ../../x.png "));
    EXPECT_TRUE(fs::exists(parked));
    EXPECT_FALSE(fs::exists(sandbox.Path() / "x"));
    EXPECT_FALSE(fs::exists(sandbox.Path() / "a" / "x"));
    EXPECT_TRUE(controller.added.empty());
    EXPECT_EQ(controller.refreshes, (std::vector<bool>{true}));
}

TEST_F(PresetManager, BankNamesAreCutToTwentyFourBytesWithTheirNumber)
{
    TestManager manager;
    ScriptedController& controller = manager.InstallController();
    controller.presetsFolder = (sandbox.Path() / "lib" / "Presets").string();
    // 23 bytes ending in a two-byte character: with "_1" the cut falls inside it, so it goes whole.
    const std::string bank = "ABCDEFGHIJKLMNOPQRSTU\xc3\xa9";
    controller.existingIds = {bank + "/Lead"};
    controller.existingBanks = {"ABCDEFGHIJKLMNOPQRSTU_1"};
    std::vector<PresetData> presets{PresetSandbox::MakePreset("Lead", bank)};
    manager.AddPresetsToDataBase(presets, true);
    EXPECT_EQ(presets[0].mId.mPack, "ABCDEFGHIJKLMNOPQRSTU_2");
    EXPECT_LE(presets[0].mId.mPack.size(), 24u);
}

TEST_F(PresetManager, TemporaryPresetsNeedPlainNames)
{
    TestManager manager;
    ScriptedController& controller = manager.InstallController();
    controller.presetsFolder = (sandbox.Path() / "lib" / "Presets").string();
    std::string path;
    EXPECT_FALSE(manager.WriteTemporaryPresetData(path, PresetSandbox::MakePreset("../../up", "Mine")));
    EXPECT_FALSE(manager.WriteTemporaryPresetData(path, PresetSandbox::MakePreset("Lead", "a/b")));
    EXPECT_EQ(log.Count("can not write a temporary preset named "), 2);
    EXPECT_FALSE(fs::exists(sandbox.Path() / "up"));

    ASSERT_TRUE(manager.WriteTemporaryPresetData(path, PresetSandbox::MakePreset("Lead", "Mine")));
    EXPECT_EQ(path, (sandbox.Path() / "lib" / "tmp" / "Mine" / "Lead").string());
    EXPECT_TRUE(fs::exists(path));

    // A browser that names no folder leaves the user's presets root in charge.
    controller.presetsFolder.clear();
    ASSERT_TRUE(manager.WriteTemporaryPresetData(path, PresetSandbox::MakePreset("Lead", "Mine")));
    EXPECT_EQ(path, GetPresetsRootPath() + "/tmp/Mine/Lead");
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(PresetManager, ToolsModeFollowsTheModeFiles)
{
    struct Case
    {
        const char* soundDesign; // file content, nullptr: no file
        bool validator;
        ToolsMode expected;
    };
    const Case cases[] = {
        {nullptr, false, {false, false, false}}, {"0", false, {true, false, false}},
        {"1", false, {true, true, false}},       {"", false, {true, true, false}},
        {nullptr, true, {false, false, true}},   {"0", true, {true, false, false}},
    };
    const fs::path folder = sandbox.Path() / "system" / "Corvane";
    for (const Case& c : cases)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.soundDesign != nullptr)
            std::ofstream(folder / "sounddesignmode.txt") << c.soundDesign;
        if (c.validator)
            std::ofstream(folder / "validatormode.txt") << "1";
        const ToolsMode mode = ReadToolsMode();
        EXPECT_EQ(mode.soundDesignMode, c.expected.soundDesignMode);
        EXPECT_EQ(mode.soundDesignFileFlag, c.expected.soundDesignFileFlag);
        EXPECT_EQ(mode.validatorMode, c.expected.validatorMode);
    }
}
