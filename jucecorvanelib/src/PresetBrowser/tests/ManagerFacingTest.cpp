// What the preset manager asks of the library's browser controller, answered from a scanned
// catalogue: the existence checks, one saved preset added, the list refresh, the presets folder and
// the reveal of the manager's current preset.

#include "jucecorvanelib/src/PresetBrowser/BasicPresetManager.h"
#include "jucecorvanelib/src/PresetBrowser/tests/LibraryFixture.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{
using Testing::LibraryPreset;
using Testing::LibraryTest;

TEST_F(LibraryTest, TheManagersQuestionsAreAnsweredFromTheCatalogue)
{
    Write({"Deep", "Bass Pack"});
    ASSERT_TRUE(Scan());
    PresetDataId deep;
    deep.mName = "Deep";
    deep.mPack = "Bass Pack";
    deep.mInstrumentId = TestInstruments::kSynth;
    PresetDataId elsewhere = deep;
    elsewhere.mPack = "Other";
    EXPECT_TRUE(controller.PresetExists(deep, false));
    EXPECT_TRUE(controller.PresetExists(deep, true));
    EXPECT_FALSE(controller.PresetExists(elsewhere, true));
    EXPECT_TRUE(controller.PresetNameExists("Deep"));
    EXPECT_FALSE(controller.PresetNameExists("Shallow"));
    EXPECT_TRUE(controller.BankNameExists("Bass Pack"));
    EXPECT_FALSE(controller.BankNameExists("Other"));
    EXPECT_EQ(controller.GetInstrumentIds(),
              (std::vector<std::uint32_t>{TestInstruments::kSynth, TestInstruments::kLayered}));

    // A preset the manager saved is catalogued with its file's time: the next refresh reads nothing.
    const std::string saved = Write({"Saved", "Other", "Pad", "Airy", {"Wide"}});
    PresetDataId savedId = elsewhere;
    savedId.mName = "Saved";
    savedId.mType = "Pad";
    savedId.mSubtype = "Airy";
    savedId.mVariationIdx = 0;
    savedId.mCharacteristics["Timbre"] = {"Wide"};
    controller.AddOrUpdatePreset(savedId, saved, false, true);
    EXPECT_TRUE(controller.PresetExists(savedId, true));
    EXPECT_EQ(controller.GetPresetDetailsByPath(saved).mCharacteristics.at("Timbre"),
              std::vector<std::string>{"Wide"});
    EXPECT_FALSE(controller.RefreshPresetList(true));
    EXPECT_EQ(ResultNames(), (std::vector<std::string>{"Deep", "Saved"}));
    Write({"Later", "Other"});
    EXPECT_TRUE(controller.RefreshPresetList(false));
    EXPECT_EQ(controller.GetPresetsFolder(), InstrumentFolder().string());
}

TEST_F(LibraryTest, RevealingASingleHostPresetShowsItsFirstPart)
{
    const std::string part = Write({"Part One", "Bass Pack"});
    Write({"Other", "Bass Pack"});
    ASSERT_TRUE(Scan());
    const juce::ScopedJuceInitialiser_GUI juce;
    BasicPresetManager manager;
    controller.presetManager = &manager;
    controller.RevealCurrentPreset(true);
    EXPECT_EQ(controller.shownPresetKey, "");

    PresetData& current = manager.mCurrentEditedPreset;
    current.mId.mName = "Host Single";
    current.mId.mInstrumentId = TestInstruments::kHost;
    current.mId.mMode = PresetDataId::eMode_Single;
    PresetDataId first;
    first.mName = "Part One";
    first.mPack = "Bass Pack";
    first.mInstrumentId = TestInstruments::kSynth;
    current.mParts = {first};
    controller.RevealCurrentPreset(true);
    EXPECT_EQ(controller.shownPresetKey, controller.GetPresetKeyFromPath(part));
    controller.presetManager = nullptr;
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
