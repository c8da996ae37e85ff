// The macro entries of PresetData: removing them, default names and the letter case of names.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"

#include <optional>

namespace Corvane::JuceCorvaneLib
{

namespace
{

constexpr unsigned kMacroCount = 4;
constexpr unsigned kDestinationCount = 36;
constexpr unsigned kEnvelopePointCount = 32;
constexpr unsigned kMappingEntryCount = 20;
const char* const kDefaultMacroNames[kMacroCount] = {"Brightness", "Timbre", "Time", "Movement"};

// Whether an assignment entry names a parameter: its first four bytes hold a number other than
// -1. A shorter value counts as unassigned.
bool IsAssigned(const std::string& value)
{
    if (value.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (static_cast<unsigned char>(value[i]) != 0xFFU)
            return true;
    }
    return false;
}

std::string MacroNameKey(const std::string& prefix, unsigned macro)
{
    return prefix + "__Macro" + std::to_string(macro) + "_Name";
}

// The part whose macros a preset edits: its own unless it is a host preset with one slot filled.
int MacroPart(const PresetData& preset)
{
    const PresetDataId& id = preset.mId;
    if (!InstrumentRegistry::IsMultiPart(id.mInstrumentId))
        return 0;
    if (id.mInstrumentPart1 != 0)
    {
        if (id.mMode == PresetDataId::eMode_Multi)
            return id.mInstrumentPart2 == 0 ? 1 : 0;
        return 1;
    }
    if (id.mInstrumentPart2 != 0)
        return 2;
    if (preset.mParts.size() >= 2)
    {
        if (preset.mParts[0].mInstrumentId != 0)
            return 1;
        if (preset.mParts[1].mInstrumentId != 0)
            return 2;
    }
    return 0;
}

std::string MacroPrefix(const PresetData& preset)
{
    return InstrumentRegistry::GetPartNames(MacroPart(preset), preset.mId.mInstrumentId).first;
}

} // namespace

bool PresetData::RemoveMacrosParameters(unsigned slot, bool keepAssigned, std::uint64_t macroIndex,
                                        bool oneMacro)
{
    const std::string prefix =
        slot == 0
            ? std::string()
            : InstrumentRegistry::GetPartNames(static_cast<std::int32_t>(slot), mId.mInstrumentId).first;
    if (oneMacro && macroIndex >= kMacroCount)
    {
        PRESET_LOG_ERROR("preset", "Cannot remove macro at index ", macroIndex);
        return false;
    }
    const unsigned first = oneMacro ? static_cast<unsigned>(macroIndex) + 1 : 1;
    const unsigned last = oneMacro ? first : kMacroCount;

    std::vector<std::string> values;
    std::vector<std::string> strings;
    for (unsigned macro = first; macro <= last; ++macro)
    {
        const std::string number = std::to_string(macro);
        if (!keepAssigned)
        {
            values.push_back(prefix + "__Macro" + number);
            strings.push_back(MacroNameKey(prefix, macro));
        }
        const std::string base = prefix + "Macro" + number;
        for (unsigned destination = 1; destination <= kDestinationCount; ++destination)
        {
            const std::string k = std::to_string(destination);
            const std::string mapped = base + "_Mapped" + k;
            if (keepAssigned)
            {
                const auto found = mStringParameters.find(mapped);
                if (found != mStringParameters.end() && IsAssigned(found->second))
                    continue;
            }
            strings.push_back(mapped);
            for (const char* field : {"_Amount", "_MinValue", "_MaxValue", "_BaseValue", "_TotalValue"})
                values.push_back(base + field + k);
            const std::string envelope = base + "_Env" + k;
            values.push_back(envelope + "_LastActivePointIndex");
            for (unsigned point = 1; point <= kEnvelopePointCount; ++point)
            {
                const std::string q = std::to_string(point);
                values.push_back(envelope + "_PointX" + q);
                values.push_back(envelope + "_PointY" + q);
            }
        }
    }
    if (!oneMacro && !keepAssigned)
    {
        for (unsigned entry = 0; entry < kMappingEntryCount; ++entry)
        {
            const std::string r = std::to_string(entry);
            strings.push_back(prefix + "__HW_Mapped__" + r);
            strings.push_back(prefix + "__Mapped__" + r);
        }
    }
    return RemoveParameters(values, strings);
}

bool PresetData::SetDefaultMacroNames(std::uint64_t macroIndex, bool oneMacro)
{
    const std::string prefix = MacroPrefix(*this);
    for (unsigned macro = 1; macro <= kMacroCount; ++macro)
    {
        if (oneMacro && macro != macroIndex + 1)
            continue;
        mStringParameters[MacroNameKey(prefix, macro)] = kDefaultMacroNames[macro - 1];
    }
    return true;
}

bool PresetData::NormalizeMacroNames()
{
    const std::string prefix = MacroPrefix(*this);
    for (unsigned macro = 1; macro <= kMacroCount; ++macro)
    {
        const auto found = mStringParameters.find(MacroNameKey(prefix, macro));
        if (found == mStringParameters.end())
            continue;
        std::string name = found->second;
        // ASCII letters only, whatever the locale.
        for (char& c : name)
        {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        if (name == "fx")
            name = "FX";
        else if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        found->second = name;
    }
    return true;
}

} // namespace Corvane::JuceCorvaneLib
