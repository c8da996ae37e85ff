// The parameter upgrade of presets written by older instrument versions.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataUpgrade.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Corvane::JuceCorvaneLib;
using Corvane::Testing::LogCapture;

namespace
{

PresetData Preset(std::uint32_t instrument, const std::string& version, bool factory = false)
{
    PresetData preset;
    preset.mId.mName = "P";
    preset.mId.mPack = "K";
    preset.mId.mInstrumentId = instrument;
    preset.mId.mInstrumentVersion = version;
    preset.mId.mIsFactory = factory;
    return preset;
}

std::string Mapping(std::uint32_t value)
{
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return text;
}

constexpr std::uint32_t kBit31 = 0x80000000u;

} // namespace

TEST(Upgrade, AlgorithmMovesToTheGridOfThirtyFirsts)
{
    const std::pair<float, float> cases[] = {
        {0.25f, 0.2580645f}, {31.0f / 32.0f, 1.0f},    {1.0f, 1.0f},
        {0.0f, 0.0f},        {0.2580645f, 0.2580645f}, {0.3f, 0.3f},
    };
    for (const auto& [before, after] : cases)
    {
        PresetData preset = Preset(25, "2.0.0");
        preset.mParameters["Algorithm"] = before;
        PresetData::UpgradePresetData(preset);
        EXPECT_FLOAT_EQ(preset.mParameters["Algorithm"], after) << before;
    }
    PresetData missing = Preset(25, "2.0.0");
    try
    {
        PresetData::UpgradePresetData(missing);
        FAIL() << "no error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "map::at:  key not found");
    }
}

TEST(Upgrade, OlderUnisonSynthPresetsAreRescaledByVersion)
{
    struct Case
    {
        const char* version;
        bool gains;
        bool vibrato;
    };
    const Case cases[] = {{"0.90.1.B", true, true}, {"0.90.2", false, true}, {"0.90.6", false, false}};
    for (const auto& c : cases)
    {
        PresetData preset = Preset(51, c.version);
        preset.mParameters["FX1_Compressor_InputGain"] = 0.25f;
        preset.mParameters["FX2_Compressor_InputGain"] = 0.5f;
        preset.mParameters["FX3_Compressor_InputGain"] = 0.8f;
        preset.mParameters["Vibrato_Depth"] = 0.5f;
        PresetData::UpgradePresetData(preset);
        EXPECT_FLOAT_EQ(preset.mParameters["FX1_Compressor_InputGain"], c.gains ? 0.0f : 0.25f) << c.version;
        EXPECT_FLOAT_EQ(preset.mParameters["FX2_Compressor_InputGain"], 0.5f) << c.version;
        EXPECT_FLOAT_EQ(preset.mParameters["FX3_Compressor_InputGain"], c.gains ? 1.0f : 0.8f) << c.version;
        EXPECT_FLOAT_EQ(preset.mParameters["Vibrato_Depth"], c.vibrato ? 0.8935931f : 0.5f) << c.version;
    }
    PresetData full = Preset(51, "0.90.1.B");
    full.mParameters["Vibrato_Depth"] = 1.0f;
    PresetData::UpgradePresetData(full);
    EXPECT_FLOAT_EQ(full.mParameters["Vibrato_Depth"], 1.0f);
}

TEST(Upgrade, LegacyMappedValuesOfUserPresetsTakeTheCurrentForm)
{
    struct Case
    {
        const char* version;
        bool factory;
        std::uint32_t before;
        std::uint32_t after;
    };
    const Case cases[] = {
        {"2.5.1", false, 120, 12 | kBit31},
        {"2.5.1", false, 108, 0 | kBit31},
        {"2.5.1", false, 107, 107},
        {"2.5.1", false, 133, 133},
        {"2.5.1", false, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"2.5.2", false, 120, 120},
        {"2.5.1", true, 120, 120},
    };
    for (const auto& c : cases)
    {
        PresetData preset = Preset(11, c.version, c.factory);
        preset.mStringParameters["__Mapped__Anything"] = Mapping(c.before);
        preset.mStringParameters["__Mapped__Short"] = "ab";
        PresetData::UpgradePresetData(preset);
        EXPECT_EQ(preset.mStringParameters["__Mapped__Anything"], Mapping(c.after))
            << c.version << " " << c.before;
        EXPECT_EQ(preset.mStringParameters["__Mapped__Short"], "ab");
    }
}

TEST(Upgrade, MacroAssignmentsFollowRenumberedParameters)
{
    // Part 1 of a host preset, instrument 36 at 1.3.9: prefixed entries only.
    PresetData host = Preset(60, "5.0.0");
    host.mId.mMode = PresetDataId::eMode_Multi;
    host.mId.mInstrumentPart1 = 36;
    host.mId.mInstrumentPart2 = 12;
    PresetDataId part;
    part.mInstrumentId = 36;
    part.mInstrumentVersion = "1.3.9";
    host.mParts = {part, PresetDataId()};
    host.mStringParameters["_Slot1_Macro4_Mapped3"] = Mapping(11032 | kBit31);
    host.mStringParameters["_Slot1_Macro4_Mapped4"] = Mapping(0xFFFFFFFFu);
    host.mStringParameters["Macro4_Mapped3"] = Mapping(11032 | kBit31);
    PresetData::UpgradePresetData(host);
    EXPECT_EQ(host.mStringParameters["_Slot1_Macro4_Mapped3"], Mapping(22 | kBit31));
    EXPECT_EQ(host.mStringParameters["_Slot1_Macro4_Mapped4"], Mapping(0xFFFFFFFFu));
    EXPECT_EQ(host.mStringParameters.count("Macro4_Mapped3"), 0U)
        << "slot 0 macros of a host preset without both parts go";

    // Instrument 75 at 0.90.1: shifted above 91.
    PresetData shifted = Preset(75, "0.90.1");
    const std::pair<std::uint32_t, std::uint32_t> values[] = {
        {5 | kBit31, 10 | kBit31}, {100, 105}, {50, 50}};
    for (std::size_t j = 0; j < 3; ++j)
        shifted.mStringParameters["Macro2_Mapped" + std::to_string(j + 1)] = Mapping(values[j].first);
    shifted.mStringParameters["Macro2_Mapped4"] = "x";
    PresetData::UpgradePresetData(shifted);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_EQ(shifted.mStringParameters["Macro2_Mapped" + std::to_string(j + 1)],
                  Mapping(values[j].second))
            << j;
    EXPECT_EQ(shifted.mStringParameters["Macro2_Mapped4"], "x");
}

TEST(Upgrade, HostPresetsRenameMacrosAndDoubleTheEffectMixOnce)
{
    PresetData old = Preset(60, "4.89.9");
    old.mParameters["Macro2"] = 0.3f;
    old.mStringParameters["Macro2_Name"] = "Drive";
    PresetData::UpgradePresetData(old);
    EXPECT_EQ(old.mParameters.count("Macro2"), 0U);
    EXPECT_FLOAT_EQ(old.mParameters["__Macro2"], 0.3f);
    EXPECT_EQ(old.mStringParameters["__Macro2_Name"], "Drive");
    PresetData current = Preset(60, "4.90.0");
    current.mParameters["Macro2"] = 0.3f;
    PresetData::UpgradePresetData(current);
    EXPECT_EQ(current.mParameters.count("Macro2"), 1U);

    struct Case
    {
        const char* version;
        float selector;
        float mix;
        float after;
    };
    const Case cases[] = {
        {"5.4.2", 9.0f / 13.0f, 0.3f, 0.6f}, {"5.4.2", 9.0f / 13.0f, 0.7f, 1.0f},
        {"5.4.2", 0.69f, 0.3f, 0.3f},        {"5.4.3.B", 9.0f / 13.0f, 0.3f, 0.6f},
        {"5.4.4", 9.0f / 13.0f, 0.3f, 0.3f},
    };
    LogCapture log;
    for (const auto& c : cases)
    {
        PresetData multi = Preset(60, c.version);
        multi.mId.mMode = PresetDataId::eMode_Multi;
        multi.mParameters["FX1_SELECTOR"] = c.selector;
        multi.mParameters["FX1_Dry_Wet"] = c.mix;
        PresetData::UpgradePresetData(multi);
        EXPECT_FLOAT_EQ(multi.mParameters["FX1_Dry_Wet"], c.after) << c.version << " " << c.selector;
    }
    EXPECT_EQ(log.Count("Remove macros on slot 0 on var nexa single preset"), 5);
}

TEST(Upgrade, FactoryRulesFillMissingRoutings)
{
    PresetData piano = Preset(28, "1.0.0", true);
    PresetData::UpgradePresetData(piano);
    EXPECT_EQ(piano.mParameters["Equalizer Low Shelf Active"], 1.0f);
    EXPECT_EQ(piano.mParameters["Equalizer Low Shelf Gain"], 0.5f);
    EXPECT_EQ(piano.mParameters["Equalizer High Shelf Active"], 1.0f);
    PresetData user = Preset(28, "1.0.0", false);
    PresetData::UpgradePresetData(user);
    EXPECT_TRUE(user.mParameters.empty());

    // Instrument 3: the last free route (input 0.8) gets the LFO, unless a route has it already.
    PresetData mono = Preset(3, "1.0.0", true);
    mono.mParameters["MODULATION03_INPUT"] = 0.8f;
    mono.mParameters["MODULATION06_INPUT"] = 0.8f;
    PresetData::UpgradePresetData(mono);
    EXPECT_FLOAT_EQ(mono.mParameters["MODULATION06_INPUT"], 8.0f / 15.0f);
    EXPECT_FLOAT_EQ(mono.mParameters["MODULATION06_AMOUNT"], 0.5f);
    EXPECT_FLOAT_EQ(mono.mParameters["MODULATION06_OUTPUT"], 11.0f / 35.0f);
    EXPECT_EQ(mono.mParameters["MODULATION03_INPUT"], 0.8f);
    PresetData routed = mono;
    routed.mParameters["MODULATION03_INPUT"] = 0.8f;
    PresetData::UpgradePresetData(routed);
    EXPECT_EQ(routed.mParameters["MODULATION03_INPUT"], 0.8f);

    // A factory host preset's part 1 of instrument 28 reads and writes unprefixed names.
    PresetData host = Preset(60, "5.0.0", true);
    host.mId.mMode = PresetDataId::eMode_Multi;
    PresetDataId part;
    part.mInstrumentId = 28;
    part.mInstrumentVersion = "1.0.0";
    host.mParts = {part};
    PresetData::UpgradePresetData(host);
    EXPECT_EQ(host.mParameters["Equalizer Low Shelf Active"], 1.0f);
    EXPECT_EQ(host.mParameters.count("_Slot1_Equalizer Low Shelf Active"), 0U);
}

TEST(Upgrade, StageOneVersionComparisons)
{
    EXPECT_TRUE(IsVersionLowerOrEqual("0.90.1", 6, "0.90.1.B"));
    EXPECT_TRUE(IsVersionLowerOrEqual("0.89.9", 6, "0.90.1.B"));
    EXPECT_FALSE(IsVersionLowerOrEqual("0.90.2", 6, "0.90.1.B"));
    EXPECT_TRUE(IsVersionLower("4.89.9", 6, "4.90.0", 6));
    EXPECT_FALSE(IsVersionLower("4.90.0.1", 8, "4.90.0", 6));
    EXPECT_TRUE(IsVersionLower("", 0, "4.90.0", 6));
    EXPECT_TRUE(IsVersionLower("4.90.0", 3, "4.90.0", 6)) << "only the given length is read";
}
