// Macro entries of presets, with the instrument host registered.

#include "TestInstruments.h"

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using Corvane::Testing::LogCapture;

namespace
{

const std::string kUnassigned(4, '\xff');
const std::string kAssigned("\x07\x00\x00\x80", 4);

// Every macro entry of one prefix, plus two values that are not macro entries.
PresetData WithAllMacroEntries(const std::string& prefix)
{
    PresetData preset;
    for (int n = 1; n <= 4; ++n)
    {
        const std::string macro = std::to_string(n);
        preset.mParameters[prefix + "__Macro" + macro] = 0.5f;
        preset.mStringParameters[prefix + "__Macro" + macro + "_Name"] = "name";
        for (int k = 1; k <= 36; ++k)
        {
            const std::string base = prefix + "Macro" + macro;
            const std::string d = std::to_string(k);
            preset.mStringParameters[base + "_Mapped" + d] = kUnassigned;
            for (const char* field : {"_Amount", "_MinValue", "_MaxValue", "_BaseValue", "_TotalValue"})
                preset.mParameters[base + field + d] = 1.0f;
            preset.mParameters[base + "_Env" + d + "_LastActivePointIndex"] = 2.0f;
            for (int q = 1; q <= 32; ++q)
            {
                preset.mParameters[base + "_Env" + d + "_PointX" + std::to_string(q)] = 0.1f;
                preset.mParameters[base + "_Env" + d + "_PointY" + std::to_string(q)] = 0.2f;
            }
        }
    }
    for (int r = 0; r < 20; ++r)
    {
        preset.mStringParameters[prefix + "__HW_Mapped__" + std::to_string(r)] = kUnassigned;
        preset.mStringParameters[prefix + "__Mapped__" + std::to_string(r)] = kUnassigned;
    }
    preset.mParameters["Cutoff"] = 0.3f;
    preset.mStringParameters["Wave"] = "saw";
    return preset;
}

class Macros : public ::testing::Test
{
protected:
    void SetUp() override { TestInstruments::Register(); }
};

} // namespace

TEST_F(Macros, RemovingEveryMacroOfASinglePreset)
{
    PresetData preset = WithAllMacroEntries("");
    // 4 values and 4 names, 4 x 36 destinations of 1 assignment, 5 values and 65 envelope
    // values, 20 hardware-mapping and 20 legacy entries.
    ASSERT_EQ(preset.mParameters.size(), 4U + 4U * 36U * 70U + 1U);
    ASSERT_EQ(preset.mStringParameters.size(), 4U + 4U * 36U + 40U + 1U);
    EXPECT_TRUE(preset.RemoveMacrosParameters(0, false, 0, false));
    EXPECT_EQ(preset.mParameters, (PresetData::Parameters{{"Cutoff", 0.3f}}));
    EXPECT_EQ(preset.mStringParameters, (PresetData::StringParameters{{"Wave", "saw"}}));
    EXPECT_FALSE(preset.RemoveMacrosParameters(0, false, 0, false));
}

TEST_F(Macros, RemovingOneMacroOfASlot)
{
    PresetData preset = WithAllMacroEntries("_Slot1_");
    preset.mId.mInstrumentId = TestInstruments::kHost;
    const PresetData before = preset;
    EXPECT_TRUE(preset.RemoveMacrosParameters(1, false, 2, true));
    for (const auto& entry : before.mParameters)
    {
        const bool macro3 =
            entry.first.rfind("_Slot1_Macro3", 0) == 0 || entry.first.rfind("_Slot1___Macro3", 0) == 0;
        EXPECT_EQ(preset.mParameters.count(entry.first), macro3 ? 0U : 1U) << entry.first;
    }
    for (const auto& entry : before.mStringParameters)
    {
        const bool macro3 =
            entry.first.rfind("_Slot1_Macro3", 0) == 0 || entry.first.rfind("_Slot1___Macro3", 0) == 0;
        EXPECT_EQ(preset.mStringParameters.count(entry.first), macro3 ? 0U : 1U) << entry.first;
    }
    EXPECT_EQ(preset.mStringParameters.count("_Slot1___HW_Mapped__0"), 1U);
}

TEST_F(Macros, KeepingAssignedDestinations)
{
    PresetData preset = WithAllMacroEntries("");
    preset.mStringParameters["Macro1_Mapped1"] = kAssigned;
    preset.mStringParameters["Macro1_Mapped2"] = std::string("\x07\x00", 2); // too short: unassigned
    preset.mStringParameters.erase("Macro1_Mapped3");                        // no entry: unassigned
    EXPECT_TRUE(preset.RemoveMacrosParameters(0, true, 0, false));

    EXPECT_EQ(preset.mStringParameters.at("Macro1_Mapped1"), kAssigned);
    EXPECT_EQ(preset.mParameters.count("Macro1_Amount1"), 1U);
    EXPECT_EQ(preset.mParameters.count("Macro1_Env1_PointY32"), 1U);
    for (const char* gone : {"Macro1_Amount2", "Macro1_Amount3", "Macro1_Env2_PointX1", "Macro2_Amount1"})
        EXPECT_EQ(preset.mParameters.count(gone), 0U) << gone;
    EXPECT_EQ(preset.mStringParameters.count("Macro1_Mapped2"), 0U);
    // The macros' own values, names and the mapping entries stay.
    EXPECT_EQ(preset.mParameters.count("__Macro1"), 1U);
    EXPECT_EQ(preset.mStringParameters.count("__Macro4_Name"), 1U);
    EXPECT_EQ(preset.mStringParameters.count("__HW_Mapped__19"), 1U);
    EXPECT_EQ(preset.mStringParameters.count("__Mapped__0"), 1U);
}

TEST_F(Macros, AnIndexBeyondTheFourMacrosRemovesNothing)
{
    LogCapture log;
    PresetData preset = WithAllMacroEntries("");
    const PresetData before = preset;
    EXPECT_FALSE(preset.RemoveMacrosParameters(0, false, 4, true));
    EXPECT_EQ(log.Count("[RemoveMacrosParameters] Cannot remove macro at index 4"), 1);
    EXPECT_EQ(preset.mParameters, before.mParameters);
    EXPECT_EQ(preset.mStringParameters, before.mStringParameters);
}

TEST_F(Macros, NormalizingNames)
{
    struct Case
    {
        const char* name;
        const char* normalized;
    };
    const Case cases[] = {
        {"BRIGHTNESS", "Brightness"}, {"fX", "FX"},
        {"my macro", "My macro"},     {"", ""},
        {"9 LIVES", "9 lives"},       {"\xc3\x89T\xc3\x89", "\xc3\x89t\xc3\x89"},
    };
    for (const auto& c : cases)
    {
        PresetData preset;
        preset.mStringParameters["__Macro3_Name"] = c.name;
        EXPECT_TRUE(preset.NormalizeMacroNames());
        EXPECT_EQ(preset.mStringParameters.at("__Macro3_Name"), c.normalized) << c.name;
        EXPECT_EQ(preset.mStringParameters.count("__Macro1_Name"), 0U);
    }
}

TEST_F(Macros, DefaultNamesGoToTheEditedPart)
{
    struct Case
    {
        int mode;
        std::uint32_t part1;
        std::uint32_t part2;
        const char* prefix;
    };
    const Case cases[] = {
        {1, TestInstruments::kSynth, TestInstruments::kSynth, ""},
        {1, TestInstruments::kSynth, 0, "_Slot1_"},
        {1, 0, TestInstruments::kSynth, "_Slot2_"},
        {0, TestInstruments::kSynth, TestInstruments::kSynth, "_Slot1_"},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        PresetData host;
        host.mId.mInstrumentId = TestInstruments::kHost;
        host.mId.mMode = c.mode;
        host.mId.mInstrumentPart1 = c.part1;
        host.mId.mInstrumentPart2 = c.part2;
        EXPECT_TRUE(host.SetDefaultMacroNames(1, true));
        EXPECT_EQ(host.mStringParameters,
                  (PresetData::StringParameters{{std::string(c.prefix) + "__Macro2_Name", "Timbre"}}))
            << c.prefix;
    }

    PresetData fromParts;
    fromParts.mId.mInstrumentId = TestInstruments::kHost;
    fromParts.mParts.resize(2);
    fromParts.mParts[1].mInstrumentId = TestInstruments::kSynth;
    fromParts.SetDefaultMacroNames(0, true);
    EXPECT_EQ(fromParts.mStringParameters.count("_Slot2___Macro1_Name"), 1U);

    PresetData single;
    EXPECT_TRUE(single.SetDefaultMacroNames(5, true));
    EXPECT_TRUE(single.mStringParameters.empty());
}
