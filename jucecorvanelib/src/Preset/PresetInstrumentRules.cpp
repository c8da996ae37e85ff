// The tuning rules of individual instruments that the pack validation runs after the metadata
// checks: guidelines, failures and the repairs they make to the checked copy.

#include "jucecorvanelib/src/Preset/PresetInstrumentRules.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetValidation.h"
#include "jucecorvanelib/src/Preset/PresetValidationText.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

namespace Corvane::JuceCorvaneLib
{

namespace
{

using Containers = PresetCheckResultContainer;

std::string N(int number)
{
    return std::to_string(number);
}

// Reading a value adds it with 0 when the preset lacks it, as the rules expect of the copy.
float Read(PresetData& preset, const std::string& name)
{
    return preset.mParameters[name];
}

void Set(PresetData& preset, const std::string& name, float value)
{
    preset.mParameters[name] = value;
}

void RepairLog(const char* tag, const PresetData& preset, const std::string& tail = " (modified)")
{
    WriteLog("common", ELogLevel::Warning, tag, preset.mId.mName, tail);
}

void CheckModWheel(Containers& warnings, PresetData& preset)
{
    const float value = Read(preset, "VST3_CtrlModWheel");
    if (value != 0.0f)
        ReportGuideline(warnings, preset, "Mod Wheel activated " + FixedSix(value));
}

bool IsTemplate(const PresetData& preset)
{
    return preset.mId.mType == "Template";
}

bool IsDefault(const PresetData& preset)
{
    return preset.mId.mName == "Default";
}

constexpr const char* kOrganTag = "[Velmora] ";
constexpr const char* kMonoSynthTag = "[Moxa] ";
constexpr const char* kTolmTag = "[TOLM] ";
constexpr const char* kPolySynthTag = "[Tasko] ";
constexpr const char* kSustainSynthTag = "[Brevik] ";
constexpr const char* kMatrixSynthTag = "[Quorr] ";
constexpr const char* kWorkstationTag = "[Sampra] ";
constexpr const char* kPianoTag = "[Pianol] ";

struct OrganEffect
{
    const char* onOff;
    float value;
};

constexpr OrganEffect kOrganEffects[] = {
    {"Flanger On/Off", 0.0f}, {"Phaser On/Off", 0.25f},   {"Chorus On/Off", 0.5f},
    {"Delay On/Off", 0.75f},  {"Overdrive On/Off", 1.0f},
};

const OrganEffect* FindOrganEffect(float value)
{
    for (const auto& effect : kOrganEffects)
    {
        if (effect.value == value)
            return &effect;
    }
    return nullptr;
}

} // namespace

bool IsOrganEffectSlotActive(PresetData& preset, Containers& warnings, int slot)
{
    const OrganEffect* effect = FindOrganEffect(Read(preset, "FX " + N(slot)));
    if (effect == nullptr)
    {
        AddPackValidationIssue(warnings, 41, kOrganTag + preset.mId.mName, preset);
        return false;
    }
    return Read(preset, effect->onOff) > 0.0f;
}

std::vector<std::string> ListActiveOrganEffects(PresetData& preset)
{
    std::vector<std::string> active;
    for (int slot = 1; slot <= 5; ++slot)
    {
        const OrganEffect* effect = FindOrganEffect(Read(preset, "FX " + N(slot)));
        if (effect != nullptr && Read(preset, effect->onOff) > 0.0f)
            active.push_back(effect->onOff);
    }
    return active;
}

void CheckOrganEffectSlots(Containers& errors, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 14)
        return;
    const auto active = ListActiveOrganEffects(preset);
    bool all = true;
    for (int slot = 1; slot <= 5 && all; ++slot)
        all = IsOrganEffectSlotActive(preset, warnings, slot);
    if (all)
    {
        ReportGuideline(warnings, preset, "All slots active. Knob 5 will not be accessible on Varnexa");
        return;
    }
    if (!IsOrganEffectSlotActive(preset, warnings, 5))
        return;
    ReportGuideline(warnings, preset,
                    "FX 5 active will not be accessible on Varnexa - please reorder your fx");
    std::vector<float> order;
    for (const auto& name : active)
    {
        for (const auto& effect : kOrganEffects)
        {
            if (name == effect.onOff)
                order.push_back(effect.value);
        }
    }
    for (const auto& effect : kOrganEffects)
    {
        if (std::find(active.begin(), active.end(), effect.onOff) == active.end())
            order.push_back(effect.value);
    }
    if (order.size() != 5)
    {
        AddPackValidationIssue(errors, 42, kOrganTag + preset.mId.mName, preset);
        return;
    }
    for (int slot = 1; slot <= 5; ++slot)
        Set(preset, "FX " + N(slot), order[static_cast<std::size_t>(slot - 1)]);
    modified = true;
    if (ListActiveOrganEffects(preset) != active)
        ReportGuidelineFailure(errors, preset, "Conversion failed");
}

void CheckEnsembleSectionVolumes(Containers&, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 12)
        return;
    if ((Read(preset, "Contrabass") > 0.0f || Read(preset, "Cello") > 0.0f) &&
        Read(preset, "Bass Volume") == 0.0f)
    {
        ReportGuideline(
            warnings, preset,
            "Some Bass instrument active but Bass Volume is 0 => disable Contrabass and Cello and set "
            "Bass Volume to 0.5 for QX integration");
        Set(preset, "Bass Volume", 0.5f);
        Set(preset, "Contrabass", 0.0f);
        Set(preset, "Cello", 0.0f);
        modified = true;
    }
    static const char* const upper[] = {"Violin", "Viola", "Trumpet", "Humana", "Horn"};
    const bool anyUpper = std::any_of(std::begin(upper), std::end(upper),
                                      [&preset](const char* name) { return Read(preset, name) > 0.0f; });
    if (anyUpper && Read(preset, "Upper Volume") == 0.0f)
    {
        ReportGuideline(
            warnings, preset,
            "Some Upper instrument active (Violin, Viola, Trumpet, Humana or Horn) but Upper Volume is 0 "
            "=> disable them and set Upper Volume to 0.5 for QX integration");
        Set(preset, "Upper Volume", 0.5f);
        for (const char* name : {"Violin", "Viola", "Trumpet", "Horn", "Humana"})
            Set(preset, name, 0.0f);
        modified = true;
    }
}

void CheckMonoSynthModMatrix(Containers&, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 3 || IsTemplate(preset))
        return;
    constexpr float kLfo = 0.53333336f;
    constexpr float kCutoff = 0.31428573f;
    bool routed = false;
    int freeSlot = 0;
    for (int i = 1; i <= 8; ++i)
    {
        const std::string slot = "MODULATION0" + N(i);
        const float input = Read(preset, slot + "_INPUT");
        if (input == kLfo && Read(preset, slot + "_OUTPUT") == kCutoff)
            routed = true;
        if (input == 0.8f)
            freeSlot = i;
    }
    if (!routed)
    {
        ReportGuideline(warnings, preset,
                        "LFO must be connected on CUTOFF on modulation matrix" +
                            (freeSlot != 0 ? " (Slot " + N(freeSlot) + " Available)" : std::string()));
        if (freeSlot != 0)
        {
            const std::string slot = "MODULATION0" + N(freeSlot);
            Set(preset, slot + "_INPUT", kLfo);
            Set(preset, slot + "_AMOUNT", 0.5f);
            Set(preset, slot + "_OUTPUT", kCutoff);
            RepairLog(kMonoSynthTag, preset);
            modified = true;
        }
    }
    if (Read(preset, "TRAPPE_MODUL") == 0.0f)
        ReportGuideline(warnings, preset, "Modulation Matrix OFF");
    CheckModWheel(warnings, preset);
}

void CheckModWheelUse(Containers&, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 7 || IsTemplate(preset))
        return;
    CheckModWheel(warnings, preset);
}

void CheckTolmLfoRouting(Containers& errors, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 8 || IsTemplate(preset))
        return;
    if (Read(preset, "VCF Modulation Source") != 0.0f)
        return;
    if (Read(preset, "VCO1 Modulation Source") != 0.0f && Read(preset, "VCO1 Mix") != 0.5f)
        return;
    if (Read(preset, "VCO2 Modulation Source") != 0.0f && Read(preset, "VCO2 Mix") != 0.5f)
        return;
    for (const float wanted : {0.875f, 1.0f})
    {
        for (int i = 1; i <= 8; ++i)
        {
            if (Read(preset, "Modulation " + N(i) + " Source") == wanted)
                return;
        }
    }
    ReportGuideline(warnings, preset, "LFO not connected on modulation matrix / filter / vco1 / vco2");
    if (modified)
        return;
    for (int i = 1; i <= 8; ++i)
    {
        const std::string slot = "Modulation " + N(i);
        if (Read(preset, slot + " Source") == 0.0f)
        {
            Set(preset, slot + " Source", 0.875f);
            Set(preset, slot + " Amount", 0.5f);
            Set(preset, slot + " Destination", 0.30769232f);
            RepairLog(kTolmTag, preset);
            modified = true;
            return;
        }
    }
    ReportGuidelineFailure(errors, preset, "LFO not connected - no empty slot");
}

void CheckPolySynthMatrixLine(Containers&, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 6 || IsTemplate(preset))
        return;
    if (Read(preset, "SYNTH_MODE") != 0.0f && Read(preset, "MATRIX_LINE_1") == 0.0f)
    {
        ReportGuideline(warnings, preset, "LFO not connected");
        Set(preset, "MATRIX_LINE_1", 64.0f);
        Set(preset, "MATRIX_AMOUNT1", 0.0f);
        RepairLog(kPolySynthTag, preset);
        modified = true;
    }
    CheckModWheel(warnings, preset);
}

void CheckSustainAndChorus(Containers&, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 4)
        return;
    if (Read(preset, "SUSTAIN_TIME") != 0.0f && Read(preset, "PEDALE_SUSTAIN_ON") == 0.0f)
        ReportGuideline(warnings, preset, "Sustain Time defined but Pedal not activated");
    if (Read(preset, "SUSTAIN_TIME") == 0.0f)
    {
        ReportGuideline(warnings, preset, "Sustain Time = 0, No Sustain Effect");
        RepairLog(kSustainSynthTag, preset);
        Set(preset, "SUSTAIN_TIME", 1.0f);
        Set(preset, "PEDALE_SUSTAIN_ON", 1.0f);
        modified = true;
    }
    if (Read(preset, "ON_CHORUS") == 0.0f && Read(preset, "TYPE_CHORUS") == 0.0f &&
        Read(preset, "DEPTH_CHORUS") == 0.0f)
        ReportGuideline(
            warnings, preset,
            "Chorus Off / Tremolo Off / Depth = 0. Set the depth to a value > 0 to improve efficiency "
            "into Varnexa");
    CheckModWheel(warnings, preset);
}

void CheckFmAmounts(Containers&, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 5)
        return;
    static const char* const amounts[] = {"AMOUNT_FM3_OSC1", "AMOUNT_FM3_OSC2", "AMOUNT_FM3_OSC3",
                                          "AMOUNT_FM2_FILTER", "AMOUNT_AM_EXP_VCA"};
    if (std::all_of(std::begin(amounts), std::end(amounts),
                    [&preset](const char* name) { return Read(preset, name) == 0.0f; }))
        ReportGuideline(warnings, preset, "Amount ADSR empty");
    CheckModWheel(warnings, preset);
}

void CheckMatrixEnvelopeRouting(Containers& errors, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 13)
        return;
    constexpr float kEnvelopes[] = {0.4074074f, 0.44444445f, 0.4814815f, 0.5185185f, 0.5555556f};
    constexpr float kLfos[] = {0.5925926f, 0.6296296f, 0.6666667f, 0.7037037f, 0.7407408f};
    constexpr float kFilterFrequency = 0.14893617f;
    constexpr float kFilterResonance = 0.17021276f;
    constexpr float kSecondAmplifier = 0.21276596f;
    const auto isEnvelope = [&](float value)
    { return std::find(std::begin(kEnvelopes), std::end(kEnvelopes), value) != std::end(kEnvelopes); };
    const auto isLfo = [&](float value)
    { return std::find(std::begin(kLfos), std::end(kLfos), value) != std::end(kLfos); };
    const auto slot = [](int i) { return "Voice1_ModSlot" + N(i); };

    bool filterEnvelope = false;
    bool amplifierEnvelope = false;
    bool lfoCutoff = false;
    for (int i = 1; i <= 40; ++i)
    {
        const float source = Read(preset, slot(i) + "_src");
        const float destination = Read(preset, slot(i) + "_dest");
        if ((destination == kFilterFrequency || destination == kFilterResonance) && isEnvelope(source))
            filterEnvelope = true;
        if (std::fabs(destination - kSecondAmplifier) <= 0.00001f && isEnvelope(source))
            amplifierEnvelope = true;
        if (isLfo(source) && std::fabs(destination - kFilterFrequency) <= 0.00001f)
            lfoCutoff = true;
    }
    if (!filterEnvelope)
    {
        ReportGuideline(warnings, preset, "No Envelope assigned to filter");
        int freeSlot = 0;
        for (int i = 1; i <= 40 && freeSlot == 0; ++i)
        {
            if (Read(preset, slot(i) + "_src") == 0.0f)
                freeSlot = i;
        }
        std::vector<float> inputs;
        for (int i = 1; i <= 40; ++i)
            inputs.push_back(Read(preset, slot(i) + "_src"));
        for (const char* name :
             {"Voice1_Lag_In", "Voice1_Track1_Input", "Voice1_Track2_Input", "Voice1_LFO1_Input",
              "Voice1_LFO2_Input", "Voice1_LFO3_Input", "Voice1_LFO4_Input"})
            inputs.push_back(Read(preset, name));
        int unused = 0;
        for (int k = 1; k <= 5 && unused == 0; ++k)
        {
            if (std::find(inputs.begin(), inputs.end(), kEnvelopes[k - 1]) == inputs.end())
                unused = k;
        }
        if (freeSlot == 0 || unused == 0)
            ReportGuidelineFailure(errors, preset, "No Env mapped on Filter Freq/Res - no Env available");
        else
        {
            RepairLog(kMatrixSynthTag, preset,
                      " (failed). Assign unused Env " + N(unused) + " to Filter Freq on modulation slot " +
                          N(freeSlot));
            Set(preset, slot(freeSlot) + "_src", kEnvelopes[unused - 1]);
            Set(preset, slot(freeSlot) + "_dest", kFilterFrequency);
            Set(preset, slot(freeSlot) + "_amount", 0.5f);
            const std::string envelope = "Voice1_Env" + N(unused);
            Set(preset, envelope + "_Delay", 0.0f);
            Set(preset, envelope + "_Attack", 0.0f);
            Set(preset, envelope + "_Decay", 0.41269842f);
            Set(preset, envelope + "_Sustain", 0.0f);
            Set(preset, envelope + "_Release", 0.0f);
            Set(preset, envelope + "_Amp", 1.0f);
            modified = true;
        }
    }
    if (!amplifierEnvelope)
        ReportGuidelineFailure(errors, preset, "No Env mapped on VCA2");
    if (!lfoCutoff)
        ReportGuideline(warnings, preset, "No LFO as input of CUTOFF on modulation");
}

void CheckSampleVoices(Containers&, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 26 || preset.mParts.size() != 10)
        return;
    int lastEmpty = -1;
    int used = 0;
    for (int i = 0; i < 10; ++i)
    {
        if (preset.mParts[static_cast<std::size_t>(i)].mName == "Empty")
        {
            lastEmpty = i;
            continue;
        }
        ++used;
        if (i >= 4 && lastEmpty >= 0 && lastEmpty <= 3)
            RepairLog(kWorkstationTag, preset,
                      " (failed). There is an empty slot on the 4 first slot, but more than 4 slot defined.");
    }
    if (used > 8)
        ReportGuideline(
            warnings, preset,
            "More than 8 Voices defined, cannot access all voices level in Varnexa (8 faders available)");
}

void CheckDefaultMacroNames(Containers&, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 25)
        return;
    if (GetStringParameterText(preset, "Macro 3 Name") == "Carr Env RM" ||
        GetStringParameterText(preset, "Macro 4 Name") == "Mods Env RM")
        ReportGuideline(
            warnings, preset,
            "Default Macro. Probably no real effect => please make sure the macros are well connected and "
            "update the name to what the macro do");
}

void CheckPianoEqualizer(Containers&, Containers& warnings, PresetData& preset, bool& modified)
{
    if (preset.mId.mInstrumentId != 28)
        return;
    for (const char* shelf : {"Low", "High"})
    {
        const std::string name = std::string("Equalizer ") + shelf + " Shelf ";
        if (Read(preset, name + "Active") == 0.0f)
        {
            ReportGuideline(warnings, preset, name + "Not Active");
            Set(preset, name + "Active", 1.0f);
            Set(preset, name + "Gain", 0.5f);
            modified = true;
        }
    }
    for (int i = 1; i <= 3; ++i)
    {
        const std::string band = "Equalizer Band " + N(i);
        if (Read(preset, band + " Gain") != 0.5f && Read(preset, band + " Active") != 0.0f)
            continue;
        if (Read(preset, band + " Q") != 0.1f)
        {
            ReportGuideline(warnings, preset,
                            "Bad Equalizer Band " + N(i) + " Q default value -> set to 0.1f");
            Set(preset, band + " Q", 0.1f);
            modified = true;
        }
    }
    if (modified)
        RepairLog(kPianoTag, preset, " (modified).");
}

bool CheckSwitchOn(Containers& warnings, PresetData& preset, const std::string& name)
{
    const auto found = preset.mParameters.find(name);
    if (found == preset.mParameters.end() || found->second != 0.0f)
        return true;
    ReportGuideline(warnings, preset, ": " + name + " is OFF");
    return false;
}

void CheckHostMacrosAndEffects(Containers&, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != InstrumentRegistry::kHostInstrumentId)
        return;
    const PresetDataId& id = preset.mId;
    const bool twoParts = id.mMode == PresetDataId::eMode_Multi &&
                          InstrumentRegistry::IsMultiPart(InstrumentRegistry::kHostInstrumentId) &&
                          id.mInstrumentPart1 != 0 && id.mInstrumentPart2 != 0;
    const std::string prefix =
        twoParts ? std::string()
                 : InstrumentRegistry::GetPartNames(1, InstrumentRegistry::kHostInstrumentId).first;
    for (int d = 1; d <= 4; ++d)
    {
        const std::string name = GetStringParameterText(preset, "__Macro" + N(d) + "_Name");
        bool mapped = false;
        for (int j = 1; j <= 4 && !mapped; ++j)
        {
            const auto found = preset.mStringParameters.find(prefix + "Macro" + N(d) + "_Mapped" + N(j));
            if (found == preset.mStringParameters.end() || found->second.size() < 4)
                continue;
            std::int32_t value = 0;
            std::memcpy(&value, found->second.data(), 4);
            mapped = value != -1;
        }
        if (!name.empty() && !mapped)
            ReportGuideline(warnings, preset,
                            "Macro " + N(d) + " has a defined name but no assigned paramaters");
    }
    for (const char* name : {"FX1_OnOff", "FX2_OnOff", "MasterDelay_OnOff", "MasterReverb_OnOff"})
        CheckSwitchOn(warnings, preset, name);
}

void CheckCindralGuidelines(Containers& errors, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 22 || IsDefault(preset))
        return;
    // Compiled once for the life of the process.
    static const std::regex highlight("^Highlight_.*");
    static const std::regex modWheel("^Modulations_.*?_MW_Amount.*");
    static const std::regex sideChain("^Modulations_.*?_SideChain");
    static const std::regex combinateSource("^Combinate.*?_Source");
    static const std::regex combinateMod("^Combinate.*?_Mod");
    static const std::regex macroAmount("^Modulations_.*?_Macro ([1-4])_Amount.*");

    int highlighted = 0;
    for (const auto& entry : preset.mStringParameters)
    {
        if (std::regex_match(entry.first, highlight))
            ++highlighted;
    }
    struct Row
    {
        int sources;
        int modWheel;
        int firstMacro;
    };
    const std::string& version = preset.mId.mInstrumentVersion;
    const Row row = version < "1.2"      ? Row{26, 18, 12}
                    : version < "2.81.1" ? Row{27, 18, 12}
                    : version < "3.1.2"  ? Row{29, 20, 14}
                                         : Row{31, 22, 16};
    bool versionMissing = false;
    bool modWheelAssigned = false;
    bool macros[4] = {false, false, false, false};
    bool effect1 = false;
    bool effect2 = false;
    for (const auto& [name, value] : preset.mParameters)
    {
        if (std::regex_match(name, modWheel))
            modWheelAssigned = true;
        if (std::regex_match(name, sideChain) || std::regex_match(name, combinateSource) ||
            std::regex_match(name, combinateMod) || name == "VCA_Source")
        {
            if (version.empty())
                versionMissing = true;
            else
            {
                const float scaled = std::trunc(value * static_cast<float>(row.sources));
                const int source =
                    std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0f, row.sources - 1.0f));
                if (source == row.modWheel)
                    modWheelAssigned = true;
                if (source >= row.firstMacro && source < row.firstMacro + 4)
                    macros[source - row.firstMacro] = true;
            }
        }
        std::smatch match;
        if (std::regex_search(name, match, macroAmount))
            macros[match[1].str()[0] - '1'] = true;
        if (name == "FX1_ModuleType" && value > 0.0f)
            effect1 = true;
        if (name == "FX2_ModuleType" && value > 0.0f)
            effect2 = true;
    }
    if (versionMissing)
    {
        WriteLog("Preset Guideline", ELogLevel::Error, "No Cindral version in the preset");
        ReportGuidelineFailure(errors, preset, "ERROR : No Cindral version in the preset");
    }
    if (highlighted < 2 || highlighted > 8)
        ReportGuideline(warnings, preset,
                        ": Invalid number (2-8) of highlighted parameters. Current: " + N(highlighted));
    if (!modWheelAssigned)
        ReportGuideline(warnings, preset, ": Modwheel is not assigned");
    for (int m = 1; m <= 4; ++m)
    {
        if (!macros[m - 1])
            ReportGuideline(warnings, preset, ": Macro" + N(m) + " is not assigned");
    }
    if (!effect1 || !effect2)
        ReportGuideline(warnings, preset, ": Invalid FX configuration");
}

void CheckVoicingAndEffects(Containers& errors, Containers& warnings, PresetData& preset, bool&)
{
    if (preset.mId.mInstrumentId != 51 || IsDefault(preset))
        return;
    bool modWheel = false;
    for (int i = 5; i <= 10 && !modWheel; ++i)
        modWheel = Read(preset, "ModMatrixAmount_Src8_Dest" + N(i)) != 0.5f &&
                   Read(preset, "ModMatrixDest" + N(i)) != 0.0f;
    if (!modWheel)
        ReportGuidelineFailure(errors, preset, ": Modwheel is not assigned");
    for (int f = 1; f <= 2; ++f)
    {
        if (Read(preset, "FX" + N(f) + "_ModuleType") == 0.0f)
            ReportGuidelineFailure(errors, preset, ": No FX is selected on slot " + N(f));
        if (Read(preset, "FX" + N(f) + "_Bypass") == 0.0f)
            ReportGuidelineFailure(errors, preset, ": FX " + N(f) + " is bypassed");
    }
    const auto index = [](float value, int count)
    {
        const float scaled = std::trunc(value * static_cast<float>(count));
        return std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0f, count - 1.0f));
    };
    const int u = index(Read(preset, "UnisonNb"), 8);
    const int p = index(Read(preset, "Polyphony"), 10);
    if (p > 7)
        return;
    const int uni = u + 1;
    const int poly = p + 1;
    if (poly < uni)
        ReportGuideline(warnings, preset,
                        "Uni = " + N(uni) + " and poly = " + N(poly) +
                            ". You should consider changing the poly to " + N(uni * poly));
    if (poly == 4 && uni == 4 && !(Read(preset, "UnisonOn") > 0.5f))
        ReportGuideline(warnings, preset,
                        "Poly and unison are equal to 4. Maybe switch to 8/8 configuration");
}

void RunInstrumentRules(Containers& errors, Containers& warnings, PresetData& preset, bool& modified)
{
    using Rule = void (*)(Containers&, Containers&, PresetData&, bool&);
    static const Rule rules[] = {
        CheckOrganEffectSlots,      CheckEnsembleSectionVolumes, CheckMonoSynthModMatrix, CheckModWheelUse,
        CheckTolmLfoRouting,        CheckPolySynthMatrixLine,    CheckSustainAndChorus,   CheckFmAmounts,
        CheckMatrixEnvelopeRouting, CheckSampleVoices,           CheckDefaultMacroNames,  CheckPianoEqualizer,
        CheckHostMacrosAndEffects,  CheckCindralGuidelines,      CheckVoicingAndEffects,
    };
    for (const Rule rule : rules)
        rule(errors, warnings, preset, modified);
}

} // namespace Corvane::JuceCorvaneLib
