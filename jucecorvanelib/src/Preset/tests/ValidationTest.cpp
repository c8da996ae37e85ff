// The pack validation: metadata rules, comment spelling, pack-file checks and instrument rules.

#include "jucecorvanelib/src/Preset/HunspellSpeller.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetValidation.h"
#include "jucecorvanelib/src/Preset/tests/PresetSandbox.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace Corvane::JuceCorvaneLib;
using namespace PresetSandbox;
using Corvane::Testing::LogCapture;

namespace
{

constexpr std::uint32_t kSynth = 33;
constexpr std::uint32_t kOrgan = 14;

void RegisterInstruments()
{
    static const bool registered = []
    {
        InstrumentInfo synth;
        synth.mProductName = "Tide Synth";
        synth.mName = "Tide";
        InstrumentRegistry::Register(kSynth, synth);
        InstrumentInfo organ;
        organ.mProductName = "Velmora Organ";
        organ.mName = "Velmora";
        InstrumentRegistry::Register(kOrgan, organ);
        return true;
    }();
    (void)registered;
}

// A factory preset that passes every metadata rule.
PresetData CleanPreset()
{
    RegisterInstruments();
    PresetData preset;
    PresetDataId& id = preset.mId;
    id.mName = "Warm Pad";
    id.mPack = "Soft Pads";
    id.mInstrumentId = kSynth;
    id.mIsFactory = true;
    id.mSoundDesigner = *AcceptedSoundDesigners.begin();
    id.mComment = "A soft pad with a slow attack.";
    const TaxonomyTable& types = GetTypeTableFor(kSynth);
    for (const auto& [type, subtypes] : types)
    {
        if (!subtypes.empty())
        {
            id.mType = type;
            id.mSubtype = subtypes.front();
            break;
        }
    }
    const TaxonomyTable& characteristics = GetCharacteristicsTableFor(kSynth);
    id.mCharacteristics[characteristics.begin()->first] = {characteristics.begin()->second.front()};
    return preset;
}

struct Findings
{
    PresetCheckResultContainer errors;
    PresetCheckResultContainer warnings;
    bool modified = false;
};

Findings Check(PresetData preset, std::vector<std::string> packs = {"Soft Pads"})
{
    Findings findings;
    CheckPresetMetadata(findings.errors, findings.warnings, preset, GetTypeTableFor(kSynth),
                        GetCharacteristicsTableFor(kSynth), packs, findings.modified, true);
    return findings;
}

std::set<int> Codes(const PresetCheckResultContainer& container)
{
    std::set<int> codes;
    for (const auto& entry : container.issues)
        codes.insert(entry.first);
    return codes;
}

std::vector<std::string> Messages(const PresetCheckResultContainer& container, int code)
{
    std::vector<std::string> messages;
    const auto found = container.issues.find(code);
    if (found != container.issues.end())
    {
        for (const auto& result : found->second)
            messages.push_back(result.message);
    }
    return messages;
}

// Accepts the words it was given and suggests "Fixed"; records what it was asked.
class ListSpeller : public IPresetSpeller
{
public:
    explicit ListSpeller(std::set<std::string> known) : mKnown(std::move(known)) {}
    bool Spell(const std::string& word) override
    {
        asked.push_back(word);
        return mKnown.count(word) != 0;
    }
    std::vector<std::string> Suggest(const std::string&) override { return {"Fixed", "Fixes"}; }
    std::vector<std::string> asked;

private:
    std::set<std::string> mKnown;
};

} // namespace

TEST(Validation, ACleanPresetHasNoFindings)
{
    const Findings findings = Check(CleanPreset());
    EXPECT_TRUE(findings.errors.issues.empty())
        << Messages(findings.errors, *Codes(findings.errors).begin())[0];
    EXPECT_TRUE(findings.warnings.issues.empty());
    EXPECT_FALSE(findings.modified);
}

TEST(Validation, CommentRules)
{
    struct Case
    {
        std::string comment;
        std::set<int> codes;
    };
    const Case cases[] = {
        {"A pad, nineteen ch.", {19}},
        {"A pad, twenty chars.", {}},
        {"A", {20}},
        {"   \t ", {20}},
        {"a soft pad with a slow attack", {0, 1}},
        {"3 soft pads with slow attacks?", {}},
        {"\xC3\x89lan of soft pads and strings!", {0}},
    };
    for (const auto& c : cases)
    {
        PresetData preset = CleanPreset();
        preset.mId.mComment = c.comment;
        EXPECT_EQ(Codes(Check(preset).warnings), c.codes) << c.comment;
    }
}

TEST(Validation, NameAndPackRules)
{
    struct Case
    {
        const char* name;
        const char* pack;
        std::set<int> errors;
    };
    const Case cases[] = {
        {"Pad with delay", "Soft Pads", {5}},        {"Deep dB Bass d'Or wAves", "Soft Pads", {}},
        {"Pad w/ Delay", "Soft Pads", {5}},          {"Pad (remix)", "Soft Pads", {}},
        {"Pad_( x )", "Soft Pads", {2, 3, 4, 5}},    {"Zorqy Lead", "Soft Pads", {29}},
        {"Zorq Lullaby", "Soft Pads", {}},           {"Lead", "soft_pads of the Night", {6, 18}},
        {"Lead", "Pads Twenty Five Bytes Ok", {21}}, {"Lead", "Pads Twenty Four Bytes A", {}},
    };
    for (const auto& c : cases)
    {
        PresetData preset = CleanPreset();
        preset.mId.mName = c.name;
        preset.mId.mPack = c.pack;
        const Findings findings = Check(preset, {c.pack});
        EXPECT_EQ(Codes(findings.errors), c.errors) << c.name << " / " << c.pack;
    }
    PresetData longPack = CleanPreset();
    longPack.mId.mPack = "Pads Twenty Five Bytes Ok";
    EXPECT_EQ(Messages(Check(longPack, {longPack.mId.mPack}).errors, 21),
              std::vector<std::string>{"24 characters max for instrument " +
                                       InstrumentRegistry::GetDisplayName(kSynth)});
    EXPECT_EQ(GetPresetIssueText(29), "Preset name should not contain the word zorq");
}

TEST(Validation, IdentityRulesAndTheModifiedFlag)
{
    PresetData preset = CleanPreset();
    preset.mId.mIsFactory = false;
    preset.mId.mIsFavorite = true;
    preset.mId.mSoundDesigner = "Nobody Known";
    preset.mId.mArtist = "Someone Tribute";
    preset.mId.mPack = "Other";
    preset.mStringParameters["Osc__STATE__RESERVED__1"] = "x";
    preset.mStringParameters["Osc__STATE__RESERVED__2"] = "y";
    preset.mParameters["HardwareMappingChanged"] = 1.0f;
    preset.mParameters["_Slot1_HardwareMappingChanged"] = 0.999f;
    preset.mStringParameters["Macro1_Mapped1"] = std::string("\x05\x00\x00\x80", 4);
    preset.mParameters["Macro1_MaxValue1"] = 1.5f;
    preset.mParameters["Macro1_MinValue1"] = -0.000005f;
    const Findings findings = Check(preset);
    EXPECT_EQ(Codes(findings.errors), (std::set<int>{8, 9, 16, 23, 24, 25}));
    EXPECT_EQ(Codes(findings.warnings), (std::set<int>{12, 15}));
    EXPECT_EQ(Messages(findings.warnings, 12).size(), 1U);
    EXPECT_NE(Messages(findings.warnings, 12)[0].find("Macro1_MaxValue1 1.500000 in "), std::string::npos);
    EXPECT_TRUE(findings.modified);

    PresetData unknown = CleanPreset();
    unknown.mId.mInstrumentId = 9999;
    EXPECT_EQ(Codes(Check(unknown).errors).count(40), 1U);
}

TEST(Validation, ArchiveHeaderGivesTheClassVersion)
{
    Sandbox sandbox;
    PresetCheckResultContainer results;
    const std::pair<std::string, int> cases[] = {
        {"22 serialization::archive 10 0 7 0 7 4 Lead", 7},
        {"22 serialization::archive 18 0 7 0 7 4 Lead", -1},
        {"22 serialization::archive 10 0 ", -1},
        {"22 serialization::archive 10 0 x", -1},
        {"short", -1},
    };
    int expectedFindings = 0;
    for (const auto& [text, version] : cases)
    {
        const fs::path file = sandbox.Path() / "preset";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(PresetData::ParseArchiveText(results, file.string()), version) << text;
        expectedFindings += version < 0 ? 1 : 0;
        EXPECT_EQ(results.issues[38].size(), static_cast<std::size_t>(expectedFindings)) << text;
    }
    EXPECT_EQ(PresetData::ParseArchiveText(results, (sandbox.Path() / "absent").string()), -1);
    EXPECT_EQ(results.issues[34].size(), 1U);
}

TEST(Validation, PresetNameChecksOfPackFiles)
{
    PresetData preset = CleanPreset();
    preset.mId.mName = "Lead #1 & $";
    PresetCheckResultContainer results;
    PresetData::CheckPresetName(preset, results, "Lead #1", true);
    EXPECT_EQ(Messages(results, 30), (std::vector<std::string>{"Lead #1 & $ - [PDATA]", "Lead #1 - [DISK]"}));
    preset.mId.mName = " Fourteen chars";
    preset.mId.mInstrumentId = 66;
    results.issues.clear();
    PresetData::CheckPresetName(preset, results, "ok", true);
    EXPECT_EQ(Codes(results), (std::set<int>{31, 32}));
    EXPECT_NE(Messages(results, 32)[0].find("(13 characters max for instrument "), std::string::npos);
    results.issues.clear();
    PresetData::CheckPresetName(preset, results, "ok", false);
    EXPECT_EQ(Codes(results), std::set<int>{31});
}

TEST(Validation, CommentWordsAreSplitForTheSpeller)
{
    PresetData preset = CleanPreset();
    preset.mId.mComment = "(Warm) pad/lead, huge! \"Sparkle\" [x] /slash lovely-";
    ListSpeller speller({"Warm", "pad", "lead", "huge", "Sparkle", "x", "/slash"});
    PresetCheckResultContainer warnings;
    SpellCheckComment(warnings, preset, speller);
    EXPECT_EQ(speller.asked,
              (std::vector<std::string>{"Warm", "pad", "lead", "huge", "Sparkle", "x", "/slash", "lovely"}));
    EXPECT_EQ(Messages(warnings, 44), std::vector<std::string>{"Warm Pad: lovely -> (Fixed, Fixes)"});
}

TEST(Validation, TheRealDictionaryAcceptsWordsAndSuggestsForMisspellings)
{
    const auto speller =
        HunspellSpeller::LoadFromResources(std::string(std::getenv("SL_SOURCE_DIR")) + "/resources");
    ASSERT_TRUE(speller);
    PresetData preset = CleanPreset();
    preset.mId.mComment = "(Warm) pad/lead, huge!";
    PresetCheckResultContainer warnings;
    SpellCheckComment(warnings, preset, *speller);
    EXPECT_TRUE(warnings.issues.empty());
    preset.mId.mComment = "A detuned synth with a wonderfull tail.";
    SpellCheckComment(warnings, preset, *speller);
    ASSERT_EQ(Messages(warnings, 44).size(), 1U);
    EXPECT_EQ(Messages(warnings, 44)[0].rfind("Warm Pad: wonderfull -> (", 0), 0U)
        << Messages(warnings, 44)[0];
    EXPECT_NE(Messages(warnings, 44)[0].find("wonderful"), std::string::npos);
}

TEST(Validation, OrganEffectSlotsAreReordered)
{
    LogCapture log;
    struct Case
    {
        std::vector<float> slots;
        std::vector<float> on; // per effect in table order: flanger, phaser, chorus, delay, overdrive
        std::vector<float> after;
        std::set<int> errors;
        std::set<int> warnings;
        bool modified;
    };
    const Case cases[] = {
        {{0.5f, 0.75f, 0.0f, 0.25f, 1.0f},
         {1, 1, 1, 1, 1},
         {0.5f, 0.75f, 0.0f, 0.25f, 1.0f},
         {},
         {17},
         false},
        {{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, {0, 1, 1, 0, 1}, {0.25f, 0.5f, 1.0f, 0.0f, 0.75f}, {}, {17}, true},
        {{0.5f, 0.0f, 0.25f, 0.75f, 0.5f},
         {0, 0, 1, 0, 0},
         {0.5f, 0.0f, 0.25f, 0.75f, 0.5f},
         {42},
         {17},
         false},
        {{0.3f, 0.25f, 0.5f, 0.75f, 0.0f},
         {0, 1, 1, 1, 0},
         {0.3f, 0.25f, 0.5f, 0.75f, 0.0f},
         {},
         {41},
         false},
    };
    const char* switches[] = {"Flanger On/Off", "Phaser On/Off", "Chorus On/Off", "Delay On/Off",
                              "Overdrive On/Off"};
    for (std::size_t n = 0; n < std::size(cases); ++n)
    {
        const Case& c = cases[n];
        PresetData preset = CleanPreset();
        preset.mId.mInstrumentId = kOrgan;
        preset.mId.mName = "Gospel";
        for (int i = 0; i < 5; ++i)
        {
            preset.mParameters["FX " + std::to_string(i + 1)] = c.slots[static_cast<std::size_t>(i)];
            preset.mParameters[switches[i]] = c.on[static_cast<std::size_t>(i)];
        }
        Findings findings;
        RunInstrumentRules(findings.errors, findings.warnings, preset, findings.modified);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(preset.mParameters["FX " + std::to_string(i + 1)], c.after[static_cast<std::size_t>(i)])
                << n;
        EXPECT_EQ(Codes(findings.errors), c.errors) << n;
        EXPECT_EQ(Codes(findings.warnings), c.warnings) << n;
        EXPECT_EQ(findings.modified, c.modified) << n;
    }
    PresetData preset = CleanPreset();
    preset.mId.mInstrumentId = kOrgan;
    preset.mId.mName = "Gospel";
    preset.mParameters = {
        {"FX 1", 0.0f}, {"FX 2", 0.25f},         {"FX 3", 0.5f},          {"FX 4", 0.75f},
        {"FX 5", 1.0f}, {"Phaser On/Off", 1.0f}, {"Chorus On/Off", 1.0f}, {"Overdrive On/Off", 1.0f}};
    Findings findings;
    RunInstrumentRules(findings.errors, findings.warnings, preset, findings.modified);
    EXPECT_EQ(
        Messages(findings.warnings, 17),
        std::vector<std::string>{
            "[Velmora] Gospel - FX 5 active will not be accessible on Varnexa - please reorder your fx."});
}

TEST(Validation, InstrumentRulesRepairOrAdvise)
{
    const auto run = [](std::uint32_t instrument, PresetData::Parameters parameters, bool modified = false)
    {
        PresetData preset = CleanPreset();
        preset.mId.mInstrumentId = instrument;
        preset.mId.mName = "Tone";
        preset.mParameters = std::move(parameters);
        Findings findings;
        findings.modified = modified;
        RunInstrumentRules(findings.errors, findings.warnings, preset, findings.modified);
        return std::make_pair(preset, std::move(findings));
    };
    {
        auto [preset, findings] = run(12, {{"Cello", 0.7f}, {"Bass Volume", 0.0f}, {"Upper Volume", 0.3f}});
        EXPECT_EQ(preset.mParameters["Bass Volume"], 0.5f);
        EXPECT_EQ(preset.mParameters["Cello"], 0.0f);
        EXPECT_EQ(preset.mParameters["Contrabass"], 0.0f);
        EXPECT_TRUE(findings.modified);
    }
    {
        auto [preset, findings] =
            run(3, {{"MODULATION02_INPUT", 0.8f}, {"MODULATION06_INPUT", 0.8f}, {"TRAPPE_MODUL", 1}});
        EXPECT_FLOAT_EQ(preset.mParameters["MODULATION06_INPUT"], 0.53333336f);
        ASSERT_EQ(Messages(findings.warnings, 17).size(), 1U);
        EXPECT_NE(Messages(findings.warnings, 17)[0].find(" (Slot 6 Available)."), std::string::npos);
    }
    {
        auto [preset, findings] = run(8, {}, true);
        EXPECT_EQ(Messages(findings.warnings, 17).size(), 1U);
        EXPECT_TRUE(findings.errors.issues.empty());
        EXPECT_EQ(preset.mParameters["Modulation 1 Source"], 0.0f) << "nothing is repaired once modified";
    }
    {
        auto [preset, findings] = run(51, {{"Polyphony", 0.35f},
                                           {"UnisonNb", 0.45f},
                                           {"UnisonOn", 0.0f},
                                           {"ModMatrixAmount_Src8_Dest5", 0.7f},
                                           {"ModMatrixDest5", 0.3f},
                                           {"FX1_ModuleType", 0.2f},
                                           {"FX2_ModuleType", 0.2f},
                                           {"FX1_Bypass", 1.0f},
                                           {"FX2_Bypass", 1.0f}});
        EXPECT_TRUE(findings.errors.issues.empty());
        EXPECT_EQ(Messages(findings.warnings, 17),
                  std::vector<std::string>{
                      "[] Tone - Poly and unison are equal to 4. Maybe switch to 8/8 configuration."});
    }
    {
        auto [preset, findings] = run(22, {{"FX1_ModuleType", 0.5f}, {"FX2_ModuleType", 0.5f}});
        EXPECT_EQ(Messages(findings.errors, 17).size(), 0U) << "no source selector, no version needed";
        EXPECT_EQ(Messages(findings.warnings, 17).size(), 6U) << "highlights, mod wheel, four macros";
    }
    {
        auto [preset, findings] = run(9999, {{"Anything", 1.0f}});
        EXPECT_TRUE(findings.errors.issues.empty());
        EXPECT_TRUE(findings.warnings.issues.empty());
    }
}
