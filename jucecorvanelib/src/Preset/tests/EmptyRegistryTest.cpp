// The instrument registry as this system has it: nothing registered, every lookup its fallback.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Corvane::JuceCorvaneLib;
using Corvane::Testing::LogCapture;

TEST(EmptyRegistry, HostPartNamesAreBuiltIn)
{
    struct Case
    {
        std::int32_t part;
        const char* prefix;
        const char* label;
    };
    const Case cases[] = {
        {0, "", ""},
        {1, "_Slot1_", "Part 1"},
        {2, "_Slot2_", "Part 2"},
        {12, "_Slot12_", "Part 12"},
        {-1, "_Slot${N}_", "Part ${N}"},
        {-2, "_Slot4294967294_", "Part 4294967294"},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        const auto names = InstrumentRegistry::GetPartNames(c.part, InstrumentRegistry::kHostInstrumentId);
        EXPECT_EQ(names.first, c.prefix) << c.part;
        EXPECT_EQ(names.second, c.label) << c.part;
    }
    EXPECT_EQ(InstrumentRegistry::GetPartNames(1, 7), (std::pair<std::string, std::string>()));
    EXPECT_EQ(log.Count("Instrument Id not found"), 1);
}

TEST(EmptyRegistry, EveryLookupOfAnUnknownIdLogsOnceAndFallsBack)
{
    const std::vector<std::pair<const char*, std::function<bool(std::uint32_t)>>> logging = {
        {"IsEffect", [](std::uint32_t id) { return !InstrumentRegistry::IsEffect(id); }},
        {"GetName", [](std::uint32_t id) { return InstrumentRegistry::GetName(id).empty(); }},
        {"GetDisplayName", [](std::uint32_t id) { return InstrumentRegistry::GetDisplayName(id).empty(); }},
        {"GetSlug", [](std::uint32_t id) { return InstrumentRegistry::GetSlug(id).empty(); }},
        {"GetCategoryId", [](std::uint32_t id) { return InstrumentRegistry::GetCategoryId(id) == 0; }},
        {"GetDataFolderName",
         [](std::uint32_t id) { return InstrumentRegistry::GetDataFolderName(id).empty(); }},
        {"GetVersion", [](std::uint32_t id) { return InstrumentRegistry::GetVersion(id) == 0; }},
        {"GetBuildNumber", [](std::uint32_t id) { return !InstrumentRegistry::GetBuildNumber(id); }},
        {"GetVersionString", [](std::uint32_t id) { return !InstrumentRegistry::GetVersionString(id); }},
        {"GetTitleName", [](std::uint32_t id) { return InstrumentRegistry::GetTitleName(id).empty(); }},
        {"GetProductName", [](std::uint32_t id) { return InstrumentRegistry::GetProductName(id).empty(); }},
        {"GetFolderName", [](std::uint32_t id) { return InstrumentRegistry::GetFolderName(id).empty(); }},
        {"GetVariationInfo", [](std::uint32_t id) { return !InstrumentRegistry::GetVariationInfo(id); }},
        {"GetVariationName",
         [](std::uint32_t id) { return InstrumentRegistry::GetVariationName(id, 0).empty(); }},
        {"GetPartCount", [](std::uint32_t id) { return InstrumentRegistry::GetPartCount(id) == 0; }},
        {"UsesSamples", [](std::uint32_t id) { return !InstrumentRegistry::UsesSamples(id); }},
        {"GetPartNames",
         [](std::uint32_t id) { return InstrumentRegistry::GetPartNames(1, id).first.empty(); }},
        {"GetBrowserKind", [](std::uint32_t id) { return InstrumentRegistry::GetBrowserKind(id) == 2; }},
        {"IsMultiPart", [](std::uint32_t id) { return !InstrumentRegistry::IsMultiPart(id); }},
    };
    const std::vector<std::pair<const char*, std::function<bool(std::uint32_t)>>> silent = {
        {"HasInstrument", [](std::uint32_t id) { return !InstrumentRegistry::HasInstrument(id); }},
        {"IsExemptFromValidation",
         [](std::uint32_t id) { return !InstrumentRegistry::IsExemptFromValidation(id); }},
        {"GetDefaultFxSelectors", [](std::uint32_t id)
         { return GetDefaultFxSelectors(id) == std::pair<std::int32_t, std::int32_t>(5, 7); }},
        {"GetVariationName with a negative index",
         [](std::uint32_t id) { return InstrumentRegistry::GetVariationName(id, -1).empty(); }},
    };

    LogCapture log;
    for (const auto& [name, call] : logging)
    {
        log.Clear();
        EXPECT_TRUE(call(0)) << name;
        EXPECT_TRUE(log.Lines().empty()) << name << " logged for id 0";
        EXPECT_TRUE(call(7)) << name;
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1U) << name;
        EXPECT_NE(lines[0].find("Instrument Id not found: 7"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(" internal "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(" ERROR "), std::string::npos) << lines[0];
    }
    for (const auto& [name, call] : silent)
    {
        log.Clear();
        EXPECT_TRUE(call(0)) << name;
        EXPECT_TRUE(call(7)) << name;
        EXPECT_TRUE(log.Lines().empty()) << name;
    }

    log.Clear();
    InstrumentRegistry::GetName(4294967295U);
    EXPECT_EQ(log.Count("Instrument Id not found: -1"), 1);
    EXPECT_TRUE(InstrumentRegistry::GetInstrumentIds().empty());
    EXPECT_EQ(InstrumentRegistry::FindIdByFolderName(""), 0U);
    EXPECT_EQ(InstrumentRegistry::GetBrowserKind(std::nullopt), 2);
    EXPECT_EQ(CurrentInstrumentId, 0U);
}

TEST(EmptyRegistry, CountVariations)
{
    struct Case
    {
        std::vector<std::string> values;
        std::size_t count;
    };
    const Case cases[] = {
        {{}, 1},
        {{"1", "1", "2"}, 3},
        {{"0"}, 1},
        {{" 4", "4abc", "-4"}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountVariations(c.values), c.count);
    EXPECT_THROW(CountVariations({"1", "x"}), std::invalid_argument);
    EXPECT_THROW(CountVariations({"99999999999"}), std::out_of_range);
}

TEST(EmptyRegistry, DefaultFxSelectorsOfAHostPreset)
{
    PresetData host;
    host.mId.mInstrumentId = InstrumentRegistry::kHostInstrumentId;
    EXPECT_FALSE(ApplyDefaultFxSelectors(host));
    EXPECT_TRUE(host.mParameters.empty());

    host.mParts.resize(2);
    host.mParts[0].mInstrumentId = 12;
    EXPECT_TRUE(ApplyDefaultFxSelectors(host));
    EXPECT_EQ(host.mParameters.at("FX1_SELECTOR"), 0.41666669f);
    EXPECT_EQ(host.mParameters.at("FX2_SELECTOR"), 0.58333337f);

    PresetData other = host;
    other.mParameters.clear();
    other.mId.mInstrumentId = 12;
    EXPECT_FALSE(ApplyDefaultFxSelectors(other));
    EXPECT_TRUE(other.mParameters.empty());
}

TEST(EmptyRegistry, SlotConversionsRefuseForWantOfAHost)
{
    PresetData single;
    single.mId.mName = "Solo";
    single.mParameters["Cutoff"] = 0.5f;
    const PresetData before = single;
    LogCapture log;

    EXPECT_FALSE(single.ConvertPresetToMultiSlot(1, 1, InstrumentRegistry::kHostInstrumentId));
    EXPECT_EQ(log.Count("Cannot convert single to  preset:  is not a multi-slot instrument."), 1);
    EXPECT_EQ(log.Count("[ConvertPresetToMultiSlot] "), 1);

    EXPECT_FALSE(single.ConvertVarNexaSlotToPluginSingle(1, false));
    EXPECT_EQ(log.Count("Can convert ONLY varNexa - p : Solo"), 1);
    EXPECT_FALSE(single.RemoveSlot(1));
    EXPECT_EQ(log.Count("Can remove slot ONLY on varNexa - "), 1);

    PresetData host;
    host.mId.mInstrumentId = InstrumentRegistry::kHostInstrumentId;
    host.mId.mMode = PresetDataId::eMode_Multi;
    EXPECT_FALSE(host.ReplaceVarNexaSlotWithPluginSingle(single, 1));
    EXPECT_EQ(log.Count("Cannot convert on slot bigger than 2 (var nexa slots nb)p : "), 1);
    EXPECT_FALSE(host.ConvertPresetChildXToChildY(0, 1));
    EXPECT_EQ(log.Count("Cannot convert slot when no instrument specified - "), 1);

    EXPECT_EQ(single.mParameters, before.mParameters);
    EXPECT_EQ(single.mId, before.mId);
    EXPECT_TRUE(single.mParts.empty());
}

TEST(EmptyRegistry, MacroNamesUseNoPrefix)
{
    PresetData host;
    host.mId.mInstrumentId = InstrumentRegistry::kHostInstrumentId;
    host.mId.mInstrumentPart2 = 5;
    EXPECT_TRUE(host.SetDefaultMacroNames(0, false));
    EXPECT_EQ(host.mStringParameters, (PresetData::StringParameters{{"__Macro1_Name", "Brightness"},
                                                                    {"__Macro2_Name", "Timbre"},
                                                                    {"__Macro3_Name", "Time"},
                                                                    {"__Macro4_Name", "Movement"}}));
}

TEST(EmptyRegistry, VariationChecksPassWithoutVariationInformation)
{
    EXPECT_TRUE(PresetData::IsVariationIndexValid(0, -5));
    EXPECT_TRUE(PresetData::IsVariationIndexValid(7, 1000));
    PresetData preset;
    preset.mId.mInstrumentId = 7;
    preset.mId.mVariationIdx = 3;
    EXPECT_TRUE(preset.CheckVariation(0));
    EXPECT_FALSE(preset.UpdateOwnVariationIndex());
    EXPECT_EQ(preset.mId.mVariationIdx, 3);
}
