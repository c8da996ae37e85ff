// Multi-slot presets of the instrument host, with the host registered with two slots.

#include "TestInstruments.h"

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane::JuceCorvaneLib;
using Corvane::Testing::LogCapture;

namespace
{

std::string Mapping(std::int32_t number)
{
    std::string value(4, '\0');
    const auto bits = static_cast<std::uint32_t>(number);
    for (std::size_t i = 0; i < 4; ++i)
        value[i] = static_cast<char>((bits >> (8 * i)) & 0xFFU);
    return value;
}

class Slots : public ::testing::Test
{
protected:
    void SetUp() override { TestInstruments::Register(); }

    static PresetData Single()
    {
        PresetData single;
        single.mId.mName = "Solo";
        single.mId.mPack = "Leads";
        single.mId.mInstrumentId = TestInstruments::kSynth;
        single.mId.mVariationIdx = 2;
        single.mId.mInstrumentVersion = "1.4.0.3";
        single.mParameters["Cutoff"] = 0.5f;
        single.mStringParameters["Wave"] = "saw";
        single.mStringParameters["__HW_Mapped__3"] = Mapping(5);
        single.mStringParameters["__HW_Mapped__4"] = Mapping(-1);
        single.mParts.resize(1);
        single.mParts[0].mName = "Former part";
        return single;
    }
};

} // namespace

TEST_F(Slots, SingleIntoSlotTwoAndBack)
{
    PresetData preset = Single();
    const PresetData single = preset;
    ASSERT_TRUE(preset.ConvertPresetToMultiSlot(2, 1, TestInstruments::kHost));

    EXPECT_EQ(preset.mParameters, (PresetData::Parameters{{"_Slot2_Cutoff", 0.5f}}));
    EXPECT_EQ(preset.mStringParameters,
              (PresetData::StringParameters{{"_Slot2_Wave", "saw"},
                                            {"_Slot2___HW_Mapped__3", Mapping(25)},
                                            {"_Slot2___HW_Mapped__4", Mapping(19)}}));
    ASSERT_EQ(preset.mParts.size(), 2U);
    EXPECT_EQ(preset.mParts[0], PresetDataId());
    EXPECT_EQ(preset.mParts[1], single.mId);
    ASSERT_EQ(preset.mSubParts.size(), 2U);
    EXPECT_TRUE(preset.mSubParts[0].empty());
    EXPECT_EQ(preset.mSubParts[1], single.mParts);
    EXPECT_EQ(preset.mId.mInstrumentId, TestInstruments::kHost);
    EXPECT_EQ(preset.mId.mMode, 1);
    EXPECT_EQ(preset.mId.mName, "Solo");
    EXPECT_EQ(preset.mId.mInstrumentVersion, "2.1.0.9");
    EXPECT_EQ(preset.mId.mInstrumentPart2, TestInstruments::kSynth);
    EXPECT_EQ(preset.mId.mInstrumentPart2VariationIdx, 2);
    EXPECT_EQ(preset.mId.mInstVersionPart2, "1.4.0.3");
    EXPECT_EQ(preset.mId.mInstrumentPart1, 0U);

    preset.mParameters["_Slot1_Other"] = 1.0f;
    preset.mParameters["Unprefixed"] = 1.0f;
    ASSERT_TRUE(preset.ConvertVarNexaSlotToPluginSingle(2, false));
    EXPECT_EQ(preset.mParameters, single.mParameters);
    EXPECT_EQ(preset.mStringParameters, single.mStringParameters);
    EXPECT_EQ(preset.mId, single.mId);
    EXPECT_EQ(preset.mParts, single.mParts);
    EXPECT_EQ(preset.mSubParts.size(), 1U);
}

TEST_F(Slots, HardwareMappingsInSlotOneAndShortValues)
{
    PresetData preset = Single();
    preset.mStringParameters["__HW_Mapped__5"] = std::string("\x01\x02", 2);
    PresetData slotTwo = preset;
    ASSERT_TRUE(preset.ConvertPresetToMultiSlot(1, 0, TestInstruments::kHost));
    EXPECT_EQ(preset.mStringParameters.at("_Slot1___HW_Mapped__3"), Mapping(5));
    EXPECT_EQ(preset.mStringParameters.at("_Slot1___HW_Mapped__5"), std::string("\x01\x02", 2));
    EXPECT_EQ(preset.mId.mInstrumentPart1, TestInstruments::kSynth);

    ASSERT_TRUE(slotTwo.ConvertPresetToMultiSlot(2, 1, TestInstruments::kHost));
    EXPECT_EQ(slotTwo.mStringParameters.count("_Slot2___HW_Mapped__5"), 0U);

    // A short value met on extraction counts as unassigned and stays.
    slotTwo.mStringParameters["_Slot2___HW_Mapped__6"] = "x";
    ASSERT_TRUE(slotTwo.ConvertVarNexaSlotToPluginSingle(2, false));
    EXPECT_EQ(slotTwo.mStringParameters.at("__HW_Mapped__6"), "x");
    EXPECT_EQ(slotTwo.mStringParameters.at("__HW_Mapped__3"), Mapping(5));
    EXPECT_EQ(slotTwo.mStringParameters.at("__HW_Mapped__4"), Mapping(-1));
}

TEST_F(Slots, RefusalsLeaveThePresetAlone)
{
    LogCapture log;
    PresetData preset = Single();
    EXPECT_FALSE(preset.ConvertPresetToMultiSlot(3, 1, TestInstruments::kHost));
    EXPECT_EQ(log.Count("Cannot convert on slot bigger than 2 (var nexa slots nb)p : Solo"), 1);
    EXPECT_FALSE(preset.ConvertPresetToMultiSlot(0, 1, TestInstruments::kHost));
    EXPECT_EQ(log.Count("Cannot load a preset on slot 0 p : Solo"), 1);
    EXPECT_EQ(preset.mParameters.count("Cutoff"), 1U);
    EXPECT_EQ(preset.mId.mInstrumentId, TestInstruments::kSynth);

    PresetData single = Single();
    ASSERT_TRUE(single.ConvertPresetToMultiSlot(1, 0, TestInstruments::kHost));
    single.mParts[1].mName = "Second";
    PresetData copy = single;
    EXPECT_FALSE(copy.ConvertVarNexaSlotToPluginSingle(2, false));
    EXPECT_EQ(log.Count("Cannot convert slot 2 as the current slot is a Single - "), 1);
    EXPECT_EQ(copy.mId, single.mId);
    EXPECT_FALSE(copy.ConvertVarNexaSlotToPluginSingle(0, false));
    EXPECT_EQ(log.Count("Cannot convert slot 0 (Not supported) - "), 1);
    EXPECT_TRUE(copy.ConvertVarNexaSlotToPluginSingle(1, false));

    PresetData onePart;
    onePart.mId.mInstrumentId = TestInstruments::kHost;
    onePart.mId.mMode = 1;
    onePart.mParts.resize(1);
    EXPECT_FALSE(onePart.ConvertVarNexaSlotToPluginSingle(2, false));
    EXPECT_EQ(log.Count("Trying to extract slot 2 to single when preset only has 1 children - "), 1);
}

TEST_F(Slots, ExtractionKeepsNameAndPackUnlessBothPartsAreSet)
{
    struct Case
    {
        std::uint32_t part1;
        std::uint32_t part2;
        bool keep;
        const char* name;
        const char* pack;
    };
    const Case cases[] = {
        {TestInstruments::kSynth, 0, true, "Host preset", "Host pack"},
        {TestInstruments::kSynth, TestInstruments::kSynth, true, "Solo", "Leads"},
        {TestInstruments::kSynth, 0, false, "Solo", "Leads"},
    };
    for (const auto& c : cases)
    {
        PresetData preset = Single();
        ASSERT_TRUE(preset.ConvertPresetToMultiSlot(1, 1, TestInstruments::kHost));
        preset.mId.mName = "Host preset";
        preset.mId.mPack = "Host pack";
        preset.mId.mInstrumentPart1 = c.part1;
        preset.mId.mInstrumentPart2 = c.part2;
        ASSERT_TRUE(preset.ConvertVarNexaSlotToPluginSingle(1, c.keep));
        EXPECT_EQ(preset.mId.mName, c.name);
        EXPECT_EQ(preset.mId.mPack, c.pack);
    }
}

TEST_F(Slots, ExtractionWithFewerSubPartsThanPartsIsAnError)
{
    PresetData preset = Single();
    ASSERT_TRUE(preset.ConvertPresetToMultiSlot(2, 1, TestInstruments::kHost));
    preset.mSubParts.resize(1);
    EXPECT_THROW(preset.ConvertVarNexaSlotToPluginSingle(2, false), std::out_of_range);
}

TEST_F(Slots, ReplacingOneSlot)
{
    LogCapture log;
    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mId.mMode = 1;
    host.mParameters = {{"_Slot1_Old", 1.0f}, {"_Slot2_Kept", 2.0f}, {"Volume", 0.7f}};
    host.mStringParameters = {{"_Slot1_OldText", "x"}};

    const PresetData single = Single();
    ASSERT_TRUE(host.ReplaceVarNexaSlotWithPluginSingle(single, 1));
    EXPECT_EQ(host.mParameters,
              (PresetData::Parameters{{"Volume", 0.7f}, {"_Slot1_Cutoff", 0.5f}, {"_Slot2_Kept", 2.0f}}));
    EXPECT_EQ(host.mStringParameters, (PresetData::StringParameters{{"_Slot1_Wave", "saw"},
                                                                    {"_Slot1___HW_Mapped__3", Mapping(5)},
                                                                    {"_Slot1___HW_Mapped__4", Mapping(-1)}}));
    ASSERT_EQ(host.mParts.size(), 2U);
    EXPECT_EQ(host.mParts[0], single.mId);
    EXPECT_EQ(host.mSubParts.at(0), single.mParts);
    EXPECT_EQ(host.mId.mInstrumentPart1, TestInstruments::kSynth);
    EXPECT_EQ(host.mId.mInstrumentPart1VariationIdx, 2);
    // The library serves no instrument here, so the version is unknown.
    EXPECT_EQ(host.mId.mInstrumentVersion, "0");
    EXPECT_EQ(log.Count("Version number not defined !"), 1);

    // Mapping numbers are copied unchanged into slot 2.
    ASSERT_TRUE(host.ReplaceVarNexaSlotWithPluginSingle(single, 2));
    EXPECT_EQ(host.mStringParameters.at("_Slot2___HW_Mapped__3"), Mapping(5));

    struct Refusal
    {
        std::function<void(PresetData&, PresetData&)> change;
        unsigned slot;
        const char* message;
    };
    const Refusal refusals[] = {
        {[](PresetData&, PresetData&) {}, 0, "Cannot load a preset on slot 0 "},
        {[](PresetData&, PresetData&) {}, 3, "Cannot convert on slot bigger than 2 (var nexa slots nb)"},
        {[](PresetData& h, PresetData&) { h.mId.mInstrumentId = TestInstruments::kSynth; }, 1,
         "Cannot replace a slot in a preset that is not an var nexa preset."},
        {[](PresetData&, PresetData& s) { s.mId.mInstrumentId = TestInstruments::kHost; }, 1,
         "Must replace an varnexa slot with a single instrument preset data source."},
        {[](PresetData& h, PresetData&) { h.mId.mMode = 0; }, 1, "Varnexa presets must have eMode_Multi."},
    };
    for (const auto& r : refusals)
    {
        PresetData target = host;
        PresetData source = single;
        r.change(target, source);
        const PresetData before = target;
        log.Clear();
        EXPECT_FALSE(target.ReplaceVarNexaSlotWithPluginSingle(source, r.slot)) << r.message;
        EXPECT_EQ(log.Count(r.message), 1) << r.message;
        EXPECT_EQ(target.mParameters, before.mParameters);
        EXPECT_EQ(target.mParts, before.mParts);
    }
}

TEST_F(Slots, RemovingASlot)
{
    LogCapture log;
    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mId.mMode = 1;
    host.mParts.resize(1);
    EXPECT_FALSE(host.RemoveSlot(2));
    EXPECT_EQ(log.Count("Trying to remove slot 2 when preset only has 1 children - "), 1);
    EXPECT_FALSE(host.RemoveSlot(0));
    EXPECT_EQ(log.Count("This preset is a Single - cannot remove slot - "), 1);

    const PresetData single = Single();
    host.mParts.clear();
    ASSERT_TRUE(host.ReplaceVarNexaSlotWithPluginSingle(single, 1));
    ASSERT_TRUE(host.ReplaceVarNexaSlotWithPluginSingle(single, 2));
    ASSERT_TRUE(host.RemoveSlot(2));
    EXPECT_EQ(host.mId.mInstrumentPart2, 0U);
    EXPECT_EQ(host.mId.mInstrumentPart2VariationIdx, -1);
    EXPECT_EQ(host.mId.mInstVersionPart2, "");
    EXPECT_EQ(host.mId.mInstrumentPart1, TestInstruments::kSynth);
    EXPECT_EQ(host.mParts.size(), 2U);
    EXPECT_EQ(host.mSubParts.size(), 2U);
    EXPECT_EQ(host.mParts[1], PresetDataId());
    EXPECT_TRUE(host.mSubParts[1].empty());
    EXPECT_EQ(host.mParameters, (PresetData::Parameters{{"_Slot1_Cutoff", 0.5f}}));
    EXPECT_EQ(host.mStringParameters.count("_Slot2_Wave"), 0U);
}

TEST_F(Slots, MovingValuesBetweenPartsOfAnInstrument)
{
    LogCapture log;
    PresetData layered;
    layered.mId.mInstrumentId = TestInstruments::kLayered;
    layered.mParameters = {{"_Layer1_Gain", 0.25f}, {"_Layer2_Gain", 0.75f}, {"Main_Gain", 1.0f}};
    layered.mStringParameters = {{"_Layer1_Name", "a"}};
    ASSERT_TRUE(layered.ConvertPresetChildXToChildY(0, 1));
    EXPECT_EQ(layered.mParameters, (PresetData::Parameters{{"_Layer2_Gain", 0.25f}}));
    EXPECT_EQ(layered.mStringParameters, (PresetData::StringParameters{{"_Layer2_Name", "a"}}));
    EXPECT_FALSE(layered.ConvertPresetChildXToChildY(1, 1));
    EXPECT_EQ(log.Count("Do not convert when src and dest are identical"), 1);

    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mParameters["_Slot1_Gain"] = 1.0f;
    EXPECT_FALSE(host.ConvertPresetChildXToChildY(0, 1));
    EXPECT_EQ(log.Count("Cannot convert slot when no instrument specified - "), 1);
    EXPECT_EQ(host.mParameters.count("_Slot1_Gain"), 1U);
}

TEST_F(Slots, PartInformationAndHelpers)
{
    LogCapture log;
    PresetData host;
    host.mId.mInstrumentId = TestInstruments::kHost;
    host.mParts.resize(1);
    host.mParts[0].mInstrumentId = TestInstruments::kSynth;
    host.mParts[0].mVariationIdx = -1;
    host.mParts[0].mInstrumentVersion = "1.0";
    ASSERT_TRUE(host.UpdatePartInfo());
    EXPECT_EQ(host.mId.mInstrumentPart1, TestInstruments::kSynth);
    EXPECT_EQ(host.mId.mInstrumentPart1VariationIdx, 0);
    EXPECT_EQ(host.mId.mInstVersionPart1, "1.0");
    EXPECT_EQ(host.mId.mInstrumentPart2, 0U);
    EXPECT_EQ(host.mId.mInstrumentPart2VariationIdx, -1);
    EXPECT_EQ(host.mId.mInstVersionPart2, "");
    EXPECT_EQ(log.Count("Cannot get instrument on slot 2 - only 1 slots availables"), 3);

    log.Clear();
    EXPECT_EQ(host.GetInstrumentVersionOfSlot(0), "");
    EXPECT_EQ(log.Count("Cannot get instrument on slot 0 - only 1 slots availables"), 1);
    EXPECT_EQ(host.GetInstrumentIds(),
              (std::vector<unsigned>{TestInstruments::kHost, TestInstruments::kSynth}));

    PresetData single = Single();
    EXPECT_FALSE(single.UpdatePartInfo());
    EXPECT_EQ(single.mId.mInstrumentPart1, 0U);

    EXPECT_TRUE(single.RemoveParameters({"Cutoff", "Absent"}, {}));
    EXPECT_FALSE(single.RemoveParameters({"Cutoff"}, {"Absent"}));
    EXPECT_TRUE(single.RemoveParameters({}, {"Wave"}));
    EXPECT_TRUE(single.mParameters.empty());
}
