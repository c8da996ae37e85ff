// The parameter upgrade: fixed rules by instrument id, factory flag and version that bring the
// values of presets written by older instrument versions to today's form.

#include "jucecorvanelib/src/Preset/PresetDataUpgrade.h"
#include "basictools/Version.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Corvane::JuceCorvaneLib
{

namespace
{

constexpr std::uint32_t kUnassigned = 0xFFFFFFFFu;
constexpr std::uint32_t kCurrentForm = 0x80000000u;
constexpr int kMacroEntries = 36;

// Values shorter than four bytes hold no assignment.
bool MacroValue(const std::string& text, std::uint32_t& value)
{
    if (text.size() < 4)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
            (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

std::string MacroText(std::uint32_t value)
{
    std::string text(4, '\0');
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return text;
}

// The three leading integers of text, text after the first "." and text after the second ".".
void StageAVersion(const std::string& text, long (&numbers)[3])
{
    std::size_t start = 0;
    for (long& number : numbers)
    {
        number = start == std::string::npos ? 0 : std::atol(text.c_str() + start);
        if (start != std::string::npos)
        {
            start = text.find('.', start);
            if (start != std::string::npos)
                ++start;
        }
    }
}

int CompareStageA(const std::string& text, const std::string& threshold)
{
    long a[3];
    long b[3];
    StageAVersion(text, a);
    StageAVersion(threshold, b);
    for (int i = 0; i < 3; ++i)
    {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool AtMost(const std::string& version, const char* threshold)
{
    return ParseVersion(version) <= ParseVersion(threshold);
}

// The values of one pass: reading inserts 0 for an absent name, as the rules expect.
class PassValues
{
public:
    explicit PassValues(PresetData::Parameters& parameters) : mParameters(parameters) {}

    float Read(const std::string& name) { return mParameters[name]; }
    bool Exists(const std::string& name) const { return mParameters.count(name) != 0; }
    void Set(const std::string& name, float value) { mParameters[name] = value; }

private:
    PresetData::Parameters& mParameters;
};

std::string N(int number)
{
    return std::to_string(number);
}

// Stage B: the factory rules, at most one per instrument.
void UpgradeFactoryPreset(PassValues& v, std::uint32_t instrument, const PresetDataId& id)
{
    switch (instrument)
    {
    case 3:
    {
        bool taken = false;
        int freeRoute = 0;
        for (int r = 1; r <= 8; ++r)
        {
            const std::string route = "MODULATION0" + N(r);
            const float input = v.Read(route + "_INPUT");
            if (input == 8.0f / 15.0f && v.Read(route + "_OUTPUT") == 11.0f / 35.0f)
                taken = true;
            if (input == 0.8f)
                freeRoute = r;
        }
        if (!taken && freeRoute != 0)
        {
            const std::string route = "MODULATION0" + N(freeRoute);
            v.Set(route + "_INPUT", 8.0f / 15.0f);
            v.Set(route + "_AMOUNT", 0.5f);
            v.Set(route + "_OUTPUT", 11.0f / 35.0f);
        }
        break;
    }
    case 28:
        for (const char* shelf : {"Low", "High"})
        {
            const std::string name = std::string("Equalizer ") + shelf + " Shelf ";
            if (v.Read(name + "Active") == 0.0f)
            {
                v.Set(name + "Active", 1.0f);
                v.Set(name + "Gain", 0.5f);
            }
        }
        break;
    case 11:
        for (const char* effect : {"Tremolo", "Vibrato"})
        {
            const std::string name = effect;
            if (v.Read(name + " On/Off") == 0.0f)
            {
                v.Set(name + " Depth", 0.0f);
                v.Set(name + " Rate", 0.0f);
            }
        }
        break;
    case 38:
        if (v.Read("Chorus Upper") == 0.0f)
            v.Set("Organ Chorus Type", 0.0f);
        break;
    case 2:
    {
        constexpr float kInput = 95.0f / 159.0f;
        if (v.Read("IN_FM2_FILTRE1") == 0.0f)
        {
            v.Set("IN_FM2_FILTRE1", kInput);
            v.Set("AMOUNT_FM2_FILTRE1", 0.5f);
        }
        else if (v.Read("IN_FM3_FILTRE1") == 0.0f)
        {
            v.Set("IN_FM3_FILTRE1", kInput);
            v.Set("AMOUNT_FM3_FILTRE1", 0.5f);
        }
        else if (v.Read("IN_FM1_FILTRE1") == 0.0f && v.Read("SELECT_FILTRE1") != 0.0f &&
                 v.Read("SELECT_FILTRE1") != 1.0f)
        {
            v.Set("IN_FM1_FILTRE1", kInput);
            v.Set("AMOUNT_FM1_FILTRE1", 0.5f);
        }
        else if (v.Read("IN_RM1_FILTRE1") == 0.0f &&
                 (v.Read("SELECT_FILTRE1") == 0.0f || v.Read("SELECT_FILTRE1") == 1.0f))
        {
            v.Set("IN_RM1_FILTRE1", kInput);
            v.Set("AMOUNT_RES_FILTRE1", 0.5f);
        }
        if (v.Read("TRANCHE2U_1") != 0.5f && v.Read("TRANCHE2U_2") != 0.5f && v.Read("TRANCHE2U_3") != 0.5f &&
            v.Read("TRANCHE2U_4") == 1.0f)
            v.Set("TRANCHE2U_4", 0.5f);
        break;
    }
    case 14:
        if (v.Read("Tremolo On/Off") == 0.0f)
        {
            v.Set("Tremolo Rate", 0.0f);
            v.Set("Tremolo Ratio", 0.0f);
        }
        if (v.Read("AR Env On/Off") == 0.0f)
        {
            v.Set("AR Env Attack", 0.0f);
            v.Set("AR Env Release", 0.0f);
        }
        break;
    case 13:
        if (v.Read("Vibrato_Amp") == 0.0f && v.Read("Voice1_Osc1_Vibrato") == 0.0f &&
            v.Read("Voice1_Osc2_Vibrato") == 0.0f && v.Read("Voice1_Filter_Vibrato") == 0.0f)
        {
            v.Set("Voice1_Osc1_Vibrato", 1.0f);
            v.Set("Voice1_Osc2_Vibrato", 1.0f);
            v.Set("Voice1_Filter_Vibrato", 1.0f);
        }
        break;
    case 26:
        for (int voice = 1; voice <= 10; ++voice)
        {
            const std::string name = "Voice" + N(voice) + "_Tessarine_Voice_Vibrato";
            if (v.Read(name + "ToFilter") == 0.0f && v.Read(name + "ToLevel") == 0.0f &&
                v.Read(name + "Speed") == 0.0f)
                v.Set(name + "Speed", 0.62f);
        }
        break;
    case 12:
        if (v.Read("Resonator Mode") == 0.0f)
        {
            for (int i = 1; i <= 3; ++i)
                v.Set("Resonator Cutoff " + N(i), 0.83f);
            v.Set("Resonator Gain 1", 1.0f);
            v.Set("Resonator Gain 2", 0.0f);
            v.Set("Resonator Gain 3", 0.0f);
        }
        break;
    case 15:
        for (int i = 1; i <= 2; ++i)
        {
            if (v.Read("Partial Modulation " + N(i)) == 0.0f &&
                v.Read("Index Envelope Sustain " + N(i)) == 0.0f)
                v.Set("Index Envelope Sustain " + N(i), 1.0f);
        }
        break;
    case 27:
    {
        float sum = 0.0f;
        float fifth = 0.0f;
        for (int k = 1; k <= 5; ++k)
        {
            fifth = v.Read("ModEnvelope_" + N(k) + "_FunctionGenerator_Destination");
            sum += fifth;
        }
        if (fifth == 0.0f)
        {
            const std::string g = "ModEnvelope_5_FunctionGenerator";
            const std::pair<const char*, float> values[] = {
                {"_Destination", 5.0f / 14.0f},
                {"_Amount", 0.5f},
                {"_RateSynced", 0.4f},
                {"_RateUnSynced", 0.4f},
                {"_Mode", 1.0f},
                {"_PointX1", 0.0f},
                {"_PointY1", 0.5f},
                {"_PointX2", 0.25f},
                {"_PointY2", 1.0f},
                {"_PointX3", 0.75f},
                {"_PointY3", 0.0f},
                {"_PointX4", 1.0f},
                {"_PointY4", 0.5f},
                {"_LastActivePointIndex", 0.2f},
            };
            for (const auto& [suffix, value] : values)
                v.Set(g + suffix, value);
            if (sum == 0.0f)
                v.Set("Tinderwell_ModEnvelopes_OnOff", 1.0f);
        }
        break;
    }
    case 8:
    {
        bool noneIsOne = v.Read("VCF Modulation Source") != 1.0f &&
                         v.Read("VCO1 Modulation Source") != 1.0f && v.Read("VCO2 Modulation Source") != 1.0f;
        for (int m = 1; m <= 8 && noneIsOne; ++m)
            noneIsOne = v.Read("Modulation " + N(m) + " Source") != 1.0f;
        bool routed = v.Read("VCF Modulation Source") == 0.5f;
        for (int m = 1; m <= 8 && !routed; ++m)
            routed = v.Read("Modulation " + N(m) + " Source") == 0.875f &&
                     v.Read("Modulation " + N(m) + " Destination") == 4.0f / 13.0f;
        if (noneIsOne && !routed)
        {
            for (int m = 1; m <= 8; ++m)
            {
                const std::string slot = "Modulation " + N(m);
                if (v.Read(slot + " Source") == 0.0f)
                {
                    v.Set(slot + " Source", 1.0f);
                    v.Set(slot + " Amount", 0.5f);
                    v.Set(slot + " Destination", 4.0f / 13.0f);
                    break;
                }
            }
        }
        break;
    }
    case 36:
    {
        if (id.mPack == "Factory")
            break;
        const auto amount = [](int source, int output)
        { return "GroupModulations_Src" + N(source) + "_Out" + N(output) + "_Amount"; };
        bool inUse = false;
        bool changedAmount = false;
        for (int o = 0; o <= 3 && !changedAmount; ++o)
            changedAmount = v.Exists(amount(1, o)) && v.Read(amount(1, o)) != 0.5f;
        if (changedAmount)
        {
            for (int n = 1; n <= 32 && !inUse; ++n)
                inUse = v.Read("GroupModulations_StepSeq_StepVal" + N(n)) != 0.5f;
            if (!inUse)
            {
                for (int o = 0; o <= 3; ++o)
                {
                    if (v.Exists(amount(1, o)))
                        v.Set(amount(1, o), 0.5f);
                }
            }
        }
        if (v.Read("Sequencer_KeyboardTranspose") == 1.0f)
            inUse = true;
        if (inUse)
            break;
        bool matched = false;
        for (int p = 1; p <= 4; ++p)
        {
            if (v.Read("Param" + N(p) + "_ModDest") == 2.0f / 23.0f)
            {
                matched = true;
                if (!v.Exists(amount(2, p - 1)))
                    v.Set(amount(2, p - 1), 0.501f);
            }
        }
        if (matched)
            break;
        for (int o = 0; o <= 3; ++o)
        {
            bool free = true;
            for (int s = 1; s <= 6 && free; ++s)
                free = !v.Exists(amount(s, o)) || v.Read(amount(s, o)) == 0.5f;
            if (free)
            {
                v.Set("Param" + N(o + 1) + "_ModDest", 2.0f / 23.0f);
                v.Set(amount(2, o), 0.501f);
                break;
            }
        }
        break;
    }
    case 59:
    {
        if (v.Read("Preamp Vibrato On") == 0.0f)
        {
            v.Set("Preamp Vibrato Intensity", 0.0f);
            v.Set("Preamp Vibrato Speed", 0.5f);
        }
        const float keyboard = v.Read("Keyboard Model");
        const auto pedal = [](int k) { return "PedalRig_Pedal" + N(k); };
        for (int k = 4; k >= 1; --k)
        {
            if (v.Read(pedal(k) + "_ModuleType") == 0.6f)
                return;
        }
        if (keyboard != 0.0f)
            break;
        for (int k = 4; k >= 1; --k)
        {
            if (v.Read(pedal(k) + "_ModuleType") == 0.0f)
            {
                v.Set(pedal(k) + "_ModuleType", 0.6f);
                v.Set(pedal(k) + "_StereoPan_LFO_MidiSync", 1.0f);
                v.Set(pedal(k) + "_StereoPan_RateSync", 0.625f);
                v.Set(pedal(k) + "_Wet", 0.0f);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

struct LegacyMappingRule
{
    std::uint32_t instrument;
    const char* version;
    std::uint32_t lower;
    std::uint32_t upper;
};

constexpr LegacyMappingRule kLegacyMappingRules[] = {
    {38, "2.1.1", 369, 386},
    {4, "3.5.1", 1004, 1009},
    {11, "2.5.1", 108, 132},
    {27, "1.5.1", 254, 256},
};

// Stage C: "__Mapped__" values of older user presets in the instrument's range.
void UpgradeLegacyMappings(PresetData& preset)
{
    const PresetDataId& id = preset.mId;
    if (id.mIsFactory)
        return;
    for (const auto& rule : kLegacyMappingRules)
    {
        if (rule.instrument != id.mInstrumentId || !AtMost(id.mInstrumentVersion, rule.version))
            continue;
        for (auto& [name, text] : preset.mStringParameters)
        {
            std::uint32_t value = 0;
            if (name.size() < 10 || name.compare(0, 10, "__Mapped__") != 0 || !MacroValue(text, value))
                continue;
            if (value >= rule.lower && value <= rule.upper && value != kUnassigned)
                text = MacroText((value - rule.lower) | kCurrentForm);
        }
        return;
    }
}

std::vector<std::uint32_t> Sequence(std::uint32_t first, std::uint32_t step, int count)
{
    std::vector<std::uint32_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(first + step * static_cast<std::uint32_t>(i));
    return numbers;
}

// Stage D: macro assignments of older instrument versions, with the pass's prefix.
void UpgradeMacroAssignments(const MacroMappingScope& scope, std::uint32_t instrument,
                             const std::string& version)
{
    const auto shiftAll =
        [&scope](const std::vector<std::uint32_t>& thresholds, const std::vector<std::int32_t>& deltas)
    {
        for (const char* macro : {"Macro1", "Macro2", "Macro3", "Macro4"})
            ShiftMacroMappings(scope, macro, thresholds, deltas);
    };
    switch (instrument)
    {
    case 25:
        if (AtMost(version, "1.8.0"))
            RemapMacroMappings(scope, "Macro1", {11390}, 0);
        break;
    case 36:
        if (AtMost(version, "1.4.0"))
            RemapMacroMappings(scope, "Macro4", {11030, 11031, 11032, 11033}, 20);
        break;
    case 15:
        if (AtMost(version, "2.8.0"))
            RemapMacroMappings(scope, "Macro3", {10514}, 0);
        break;
    case 52:
        if (AtMost(version, "1.1.1"))
        {
            RemapMacroMappings(scope, "Macro1", {10566, 10567, 10579}, 0);
            std::vector<std::uint32_t> groups;
            for (std::uint32_t g = 0; g < 12; ++g)
            {
                for (std::uint32_t k = 0; k < 3; ++k)
                    groups.push_back(10444 + 9 * g + k);
            }
            RemapMacroMappings(scope, "Macro4", groups, 22);
        }
        break;
    case 35:
        if (AtMost(version, "1.4.0"))
            RemapMacroMappings(scope, "Macro3", Sequence(10448, 18, 24), 6);
        break;
    case 68:
        if (AtMost(version, "0.90.0.B"))
            shiftAll({92, 136, 269, 402}, {2, 1, 1, 1});
        break;
    case 75:
        if (AtMost(version, "0.90.1.2234"))
            shiftAll({91}, {5});
        break;
    default:
        break;
    }
}

// Visits the present, assigned entries of one macro with their 32-bit values.
template <class Visit>
void ForEachAssignment(const MacroMappingScope& scope, const std::string& macro, Visit visit)
{
    for (int j = 1; j <= kMacroEntries; ++j)
    {
        const auto entry = scope.preset.mStringParameters.find(scope.prefix + macro + "_Mapped" + N(j));
        std::uint32_t value = 0;
        if (entry == scope.preset.mStringParameters.end() || !MacroValue(entry->second, value) ||
            value == kUnassigned)
            continue;
        visit(entry->second, value);
    }
}

} // namespace

bool IsVersionLowerOrEqual(const char* text, std::size_t length, const char* threshold)
{
    return CompareStageA(std::string(text, length), std::string(threshold, 8)) <= 0;
}

bool IsVersionLower(const char* text, std::size_t length, const char* threshold, std::size_t thresholdLength)
{
    return CompareStageA(std::string(text, length), std::string(threshold, thresholdLength)) < 0;
}

void RemapMacroMappings(const MacroMappingScope& scope, const std::string& macro,
                        const std::vector<std::uint32_t>& oldNumbers, std::int32_t firstNew)
{
    if (oldNumbers.empty())
        return;
    ForEachAssignment(
        scope, macro,
        [&](std::string& text, std::uint32_t value)
        {
            const auto found =
                std::find_if(oldNumbers.begin(), oldNumbers.end(),
                             [value](std::uint32_t old) { return (old | kCurrentForm) == value; });
            if (found != oldNumbers.end())
                text = MacroText((static_cast<std::uint32_t>(firstNew) + *found - oldNumbers.front()) |
                                 kCurrentForm);
        });
}

void ShiftMacroMappings(const MacroMappingScope& scope, const std::string& macro,
                        const std::vector<std::uint32_t>& thresholds, const std::vector<std::int32_t>& deltas)
{
    if (thresholds.empty() || thresholds.size() != deltas.size())
        return;
    ForEachAssignment(scope, macro,
                      [&](std::string& text, std::uint32_t value)
                      {
                          std::uint32_t shifted = value;
                          for (std::size_t k = 0; k < thresholds.size(); ++k)
                          {
                              if (shifted >= thresholds[k])
                                  shifted += static_cast<std::uint32_t>(deltas[k]);
                          }
                          if (shifted != value && shifted != kUnassigned)
                              text = MacroText(shifted);
                      });
}

void PresetData::UpgradeParameters(PresetData& preset, std::uint32_t pass)
{
    const PresetDataId& id = preset.mId;
    std::uint32_t instrument = id.mInstrumentId;
    std::string version = id.mInstrumentVersion;
    std::string prefix;
    if (pass > 0)
    {
        const PresetDataId& part = preset.mParts.at(pass - 1);
        instrument = part.mInstrumentId;
        version = part.mInstrumentVersion;
        prefix = InstrumentRegistry::GetPartNames(static_cast<std::int32_t>(pass),
                                                  InstrumentRegistry::kHostInstrumentId)
                     .first;
        if (instrument == 0)
            return;
    }
    PassValues values(preset.mParameters);

    // Stage A.
    if (instrument == 25)
    {
        const std::string name = prefix + "Algorithm";
        const auto found = preset.mParameters.find(name);
        if (found == preset.mParameters.end())
            throw std::out_of_range("map::at:  key not found");
        const float value = found->second;
        constexpr float kThirtyFirst = 1.0f / 31.0f;
        const float on32 = 32.0f * value;
        if (std::trunc(on32) == on32)
            found->second = std::trunc(on32) * kThirtyFirst;
        const float on31 = 31.0f * value;
        if (std::trunc(on31) == on31)
            found->second = std::trunc(on31) * kThirtyFirst;
    }
    const std::string& mainVersion = id.mInstrumentVersion;
    if (instrument == 51)
    {
        if (IsVersionLowerOrEqual(mainVersion.data(), mainVersion.size(), "0.90.1.B"))
        {
            for (const char* name :
                 {"FX1_Compressor_InputGain", "FX2_Compressor_InputGain", "FX3_Compressor_InputGain"})
                values.Set(name, std::min(std::max(2.0f * values.Read(name) - 0.5f, 0.0f), 1.0f));
        }
        if (IsVersionLowerOrEqual(mainVersion.data(), mainVersion.size(), "0.90.5.B"))
        {
            const float v = values.Read("Vibrato_Depth");
            const float d = v <= 0.5f ? 0.51556885f * std::exp(7.0f * v - 3.5f) - 0.015568852f
                                      : 1.0155689f - 0.51556885f * std::exp(3.5f - 7.0f * v);
            values.Set("Vibrato_Depth", std::log(664.14166f * d + 1.0f) * (2.0f / 13.0f));
        }
    }
    if ((id.mInstrumentId == 60 || id.mInstrumentId == 1) &&
        IsVersionLower(mainVersion.data(), mainVersion.size(), "4.90.0", 6))
    {
        for (int n = 1; n <= 4; ++n)
        {
            const auto value = preset.mParameters.find("Macro" + N(n));
            if (value != preset.mParameters.end())
            {
                const float kept = value->second;
                preset.mParameters.erase(value);
                preset.mParameters["__Macro" + N(n)] = kept;
            }
            const auto name = preset.mStringParameters.find("Macro" + N(n) + "_Name");
            if (name != preset.mStringParameters.end())
            {
                std::string kept = std::move(name->second);
                preset.mStringParameters.erase(name);
                preset.mStringParameters["__Macro" + N(n) + "_Name"] = std::move(kept);
            }
        }
    }
    if (pass == 0 && id.mInstrumentId == 60 && id.mMode == PresetDataId::eMode_Multi &&
        !(InstrumentRegistry::IsMultiPart(60) && id.mInstrumentPart1 != 0 && id.mInstrumentPart2 != 0))
    {
        WriteLog("common", ELogLevel::Notice, "Remove macros on slot 0 on var nexa single preset");
        std::vector<std::string> names;
        for (int k = 1; k <= 4; ++k)
        {
            for (int j = 1; j <= kMacroEntries; ++j)
                names.push_back("Macro" + N(k) + "_Mapped" + N(j));
        }
        preset.RemoveParameters({}, names);
    }

    // Stage B.
    if (id.mIsFactory)
        UpgradeFactoryPreset(values, instrument, id);
    // Stage C.
    UpgradeLegacyMappings(preset);
    // Stage D.
    UpgradeMacroAssignments(MacroMappingScope{preset, prefix}, instrument, version);
    // Stage E.
    if (id.mInstrumentId == 60 && id.mMode == PresetDataId::eMode_Multi)
    {
        const Version parsed = ParseVersion(version);
        if (ParseVersion("5.4.1") <= parsed && parsed <= ParseVersion("5.4.3.B"))
        {
            for (int n = 1; n <= 2; ++n)
            {
                const auto selector = preset.mParameters.find("FX" + N(n) + "_SELECTOR");
                const auto mix = preset.mParameters.find("FX" + N(n) + "_Dry_Wet");
                if (selector == preset.mParameters.end() || mix == preset.mParameters.end())
                    continue;
                const float scaled = selector->second * 13.0f;
                const int index =
                    std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(std::trunc(scaled), 0.0f, 12.0f));
                if (index == 9)
                    mix->second = std::min(2.0f * mix->second, 1.0f);
            }
        }
    }
}

bool PresetData::UpgradePresetData(PresetData& preset)
{
    preset.mId.ConvertLegacyTaxonomy();
    UpgradeParameters(preset, 0);
    for (auto& part : preset.mParts)
        part.ConvertLegacyTaxonomy();
    const PresetDataId& id = preset.mId;
    if (id.mInstrumentId == 58 && id.mMode == PresetDataId::eMode_Single)
    {
        preset.mParts.clear();
        preset.mSubParts.clear();
    }
    else if (id.mInstrumentId == 60 && id.mMode == PresetDataId::eMode_Multi && preset.mParts.size() >= 2 &&
             preset.mSubParts.size() >= 2)
    {
        if (preset.mParts[0].mInstrumentId == 58)
            preset.mSubParts[0].clear();
        if (preset.mParts[1].mInstrumentId == 58)
            preset.mSubParts[1].clear();
    }
    for (std::uint32_t pass = 1; pass <= preset.mParts.size(); ++pass)
        UpgradeParameters(preset, pass);
    return true;
}

} // namespace Corvane::JuceCorvaneLib
