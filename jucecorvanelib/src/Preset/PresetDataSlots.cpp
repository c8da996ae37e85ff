// The slot conversions of PresetData: single presets into and out of the slots of the instrument
// host's multi-slot presets, and the helpers that keep the part information in step.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"

#include <algorithm>
#include <optional>

namespace Corvane::JuceCorvaneLib
{

namespace
{

const char* const kCategory = "preset";
const std::string kHardwareMappingPrefix = "__HW_Mapped__";
// Hardware-mapping numbers of slot 2 are stored this much higher in a multi-slot preset.
constexpr std::uint32_t kSlot2MappingOffset = 20;

std::string PartPrefix(unsigned part, std::uint32_t instrumentId)
{
    return InstrumentRegistry::GetPartNames(static_cast<std::int32_t>(part), instrumentId).first;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool IsHardwareMapping(const std::string& name)
{
    return StartsWith(name, kHardwareMappingPrefix);
}

// The little-endian number in the first four bytes; nothing when fewer are there.
std::optional<std::int32_t> ReadMappingNumber(const std::string& value)
{
    if (value.size() < 4)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(value[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(bits);
}

std::string MappingValue(std::uint32_t bits)
{
    std::string value(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        value[i] = static_cast<char>((bits >> (8 * i)) & 0xFFU);
    return value;
}

void SetPartInfo(PresetDataId& id, unsigned slot, const PresetDataId& part)
{
    if (slot == 1)
    {
        id.mInstrumentPart1 = part.mInstrumentId;
        id.mInstrumentPart1VariationIdx = part.mVariationIdx;
        id.mInstVersionPart1 = part.mInstrumentVersion;
    }
    else if (slot == 2)
    {
        id.mInstrumentPart2 = part.mInstrumentId;
        id.mInstrumentPart2VariationIdx = part.mVariationIdx;
        id.mInstVersionPart2 = part.mInstrumentVersion;
    }
}

// Keeps the entries whose names start with `from`, renamed to start with `to`.
template <class Map> Map Rekey(const Map& map, const std::string& from, const std::string& to)
{
    Map result;
    for (const auto& [name, value] : map)
    {
        if (StartsWith(name, from))
            result.emplace_hint(result.end(), to + name.substr(from.size()), value);
    }
    return result;
}

template <class Map> std::vector<std::string> NamesWithPrefix(const Map& map, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& entry : map)
    {
        if (StartsWith(entry.first, prefix))
            names.push_back(entry.first);
    }
    return names;
}

void LogMissingSlot(unsigned slot, std::size_t count)
{
    WriteLog(kCategory, ELogLevel::Info, "Cannot get instrument on slot ", slot, " - only ", count,
             " slots availables");
}

} // namespace

bool PresetData::ConvertPresetToMultiSlot(unsigned slot, int mode, unsigned hostInstrumentId)
{
    if (slot == 0)
    {
        WriteLog(kCategory, ELogLevel::Info, "Cannot load a preset on slot 0 ", mId.ToString());
        return false;
    }
    if (!InstrumentRegistry::IsMultiPart(hostInstrumentId))
    {
        const std::string name = InstrumentRegistry::GetName(hostInstrumentId);
        PRESET_LOG_ERROR(kCategory, "Cannot convert single to ", name, " preset: ", name,
                         " is not a multi-slot instrument.");
        return false;
    }
    const std::uint32_t slotCount = InstrumentRegistry::GetPartCount(hostInstrumentId);
    if (slotCount < slot)
    {
        PRESET_LOG_ERROR(kCategory, "Cannot convert on slot bigger than 2 (var nexa slots nb)",
                         mId.ToString());
        return false;
    }

    PresetDataId single = mId;
    std::vector<PresetDataId> formerParts = std::move(mParts);
    mParts.clear();
    mSubParts.clear();
    mParts.resize(slotCount);
    mSubParts.resize(slotCount);
    SetPartInfo(mId, slot, single);
    mParts[slot - 1] = std::move(single);
    mSubParts[slot - 1] = std::move(formerParts);
    mId.mInstrumentId = hostInstrumentId;
    mId.mMode = mode;
    if (const auto version = InstrumentRegistry::GetVersionString(hostInstrumentId))
    {
        mId.mInstrumentVersion = *version;
    }
    else
    {
        PRESET_LOG_ERROR(kCategory, "Version not defined for instrument ",
                         InstrumentRegistry::GetName(hostInstrumentId), "!");
        mId.mInstrumentVersion.clear();
    }

    const std::string prefix = PartPrefix(slot, hostInstrumentId);
    mParameters = Rekey(mParameters, std::string(), prefix);
    StringParameters strings;
    for (auto& [name, value] : mStringParameters)
    {
        if (slot == 2 && IsHardwareMapping(name))
        {
            const auto number = ReadMappingNumber(value);
            if (!number)
                continue;
            value = MappingValue(static_cast<std::uint32_t>(*number) + kSlot2MappingOffset);
        }
        strings.emplace_hint(strings.end(), prefix + name, std::move(value));
    }
    mStringParameters = std::move(strings);
    return true;
}

bool PresetData::ConvertVarNexaSlotToPluginSingle(unsigned slot, bool keepNameAndPack)
{
    if (slot == 0)
    {
        WriteLog(kCategory, ELogLevel::Info, "Cannot convert slot 0 (Not supported) - ", mId.ToString());
        return false;
    }
    if (!InstrumentRegistry::IsMultiPart(mId.mInstrumentId))
    {
        PRESET_LOG_ERROR(kCategory, "Can convert ONLY varNexa - ", mId.ToString());
        return false;
    }
    if (slot != 1 && mId.mMode == PresetDataId::eMode_Single)
    {
        PRESET_LOG_ERROR(kCategory, "Cannot convert slot ", slot, " as the current slot is a Single - ",
                         mId.ToString());
        return false;
    }
    if (mParts.size() < slot)
    {
        PRESET_LOG_ERROR(kCategory, "Trying to extract slot ", slot, " to single when preset only has ",
                         mParts.size(), " children - ", mId.ToString());
        return false;
    }

    const bool fullMulti =
        mId.mMode == PresetDataId::eMode_Multi && mId.mInstrumentPart1 != 0 && mId.mInstrumentPart2 != 0;
    std::string name;
    std::string pack;
    if (!fullMulti && keepNameAndPack)
    {
        name = mId.mName;
        pack = mId.mPack;
    }
    mId = mParts[slot - 1];
    mParts = mSubParts.at(slot - 1);
    mSubParts.resize(mParts.size());
    if (!name.empty())
        mId.mName = name;
    if (!pack.empty())
        mId.mPack = pack;

    const std::string prefix = PartPrefix(slot, InstrumentRegistry::kHostInstrumentId);
    mParameters = Rekey(mParameters, prefix, std::string());
    mStringParameters = Rekey(mStringParameters, prefix, std::string());
    if (slot == 2)
    {
        for (auto& [entryName, value] : mStringParameters)
        {
            if (!IsHardwareMapping(entryName))
                continue;
            // A value shorter than a number counts as unassigned and stays as it is.
            const auto number = ReadMappingNumber(value);
            if (number && *number != -1)
                value = MappingValue(static_cast<std::uint32_t>(*number) - kSlot2MappingOffset);
        }
    }
    return true;
}

bool PresetData::ReplaceVarNexaSlotWithPluginSingle(const PresetData& single, unsigned slot)
{
    if (slot == 0)
    {
        WriteLog(kCategory, ELogLevel::Info, "Cannot load a preset on slot 0 ", mId.ToString());
        return false;
    }
    const std::uint32_t slotCount = InstrumentRegistry::GetPartCount(InstrumentRegistry::kHostInstrumentId);
    if (slotCount < slot)
    {
        PRESET_LOG_ERROR(kCategory, "Cannot convert on slot bigger than 2 (var nexa slots nb)",
                         mId.ToString());
        return false;
    }
    if (mId.mInstrumentId != InstrumentRegistry::kHostInstrumentId)
    {
        PRESET_LOG_ERROR(kCategory, "Cannot replace a slot in a preset that is not an var nexa preset.",
                         mId.ToString());
        return false;
    }
    if (single.mId.mInstrumentId == InstrumentRegistry::kHostInstrumentId)
    {
        PRESET_LOG_ERROR(kCategory,
                         "Must replace an varnexa slot with a single instrument preset data source.",
                         mId.ToString());
        return false;
    }
    if (mId.mMode != PresetDataId::eMode_Multi)
    {
        PRESET_LOG_ERROR(kCategory, "Varnexa presets must have eMode_Multi.", mId.ToString());
        return false;
    }

    if (mParts.size() < slotCount)
        mParts.resize(slotCount);
    if (mSubParts.size() < slotCount)
        mSubParts.resize(slotCount);
    mParts[slot - 1] = single.mId;
    mSubParts[slot - 1] = single.mParts;
    SetPartInfo(mId, slot, single.mId);
    if (const auto version = InstrumentRegistry::GetVersionString(CurrentInstrumentId))
    {
        mId.mInstrumentVersion = *version;
    }
    else
    {
        PRESET_LOG_ERROR(kCategory, "Version number not defined !");
        mId.mInstrumentVersion = "0";
    }

    const std::string prefix = PartPrefix(slot, InstrumentRegistry::kHostInstrumentId);
    RemoveParameters(NamesWithPrefix(mParameters, prefix), NamesWithPrefix(mStringParameters, prefix));
    for (const auto& [name, value] : single.mParameters)
        mParameters[prefix + name] = value;
    for (const auto& [name, value] : single.mStringParameters)
        mStringParameters[prefix + name] = value;
    return true;
}

bool PresetData::RemoveSlot(unsigned slot)
{
    if (slot == 0)
    {
        PRESET_LOG_ERROR(kCategory, "This preset is a Single - cannot remove slot - ", mId.ToString());
        return false;
    }
    if (!InstrumentRegistry::IsMultiPart(mId.mInstrumentId))
    {
        PRESET_LOG_ERROR(kCategory, "Can remove slot ONLY on varNexa - ", mId.ToString());
        return false;
    }
    if (mParts.size() < slot)
    {
        PRESET_LOG_ERROR(kCategory, "Trying to remove slot ", slot, " when preset only has ", mParts.size(),
                         " children - ", mId.ToString());
        return false;
    }

    // An empty part: no instrument, variation -1, no version.
    SetPartInfo(mId, slot, PresetDataId());
    mParts[slot - 1] = PresetDataId();
    if (slot - 1 < mSubParts.size())
        mSubParts[slot - 1].clear();

    const std::string prefix = PartPrefix(slot, InstrumentRegistry::kHostInstrumentId);
    RemoveParameters(NamesWithPrefix(mParameters, prefix), NamesWithPrefix(mStringParameters, prefix));
    return true;
}

bool PresetData::ConvertPresetChildXToChildY(int fromPart, int toPart)
{
    if (fromPart == toPart)
    {
        WriteLog(kCategory, ELogLevel::Info, "Do not convert when src and dest are identical");
        return false;
    }
    if (PartPrefix(0, mId.mInstrumentId).empty())
    {
        PRESET_LOG_ERROR(kCategory, "Cannot convert slot when no instrument specified - ", mId.ToString());
        return false;
    }
    const std::string source = PartPrefix(static_cast<unsigned>(fromPart + 1), mId.mInstrumentId);
    const std::string destination = PartPrefix(static_cast<unsigned>(toPart + 1), mId.mInstrumentId);
    mParameters = Rekey(mParameters, source, destination);
    mStringParameters = Rekey(mStringParameters, source, destination);
    return true;
}

bool PresetData::RemoveParameters(const std::vector<std::string>& names,
                                  const std::vector<std::string>& stringNames)
{
    bool erased = false;
    for (const auto& name : names)
        erased = mParameters.erase(name) != 0 || erased;
    for (const auto& name : stringNames)
        erased = mStringParameters.erase(name) != 0 || erased;
    return erased;
}

bool PresetData::UpdatePartInfo()
{
    if (!InstrumentRegistry::IsMultiPart(mId.mInstrumentId))
        return false;
    const auto fill = [this](std::size_t index, std::uint32_t& instrument, std::int32_t& variation)
    {
        if (index < mParts.size())
        {
            instrument = mParts[index].mInstrumentId;
            variation = std::max(mParts[index].mVariationIdx, 0);
        }
        else
        {
            LogMissingSlot(static_cast<unsigned>(index + 1), mParts.size());
            instrument = 0;
            LogMissingSlot(static_cast<unsigned>(index + 1), mParts.size());
            variation = -1;
        }
    };
    fill(0, mId.mInstrumentPart1, mId.mInstrumentPart1VariationIdx);
    fill(1, mId.mInstrumentPart2, mId.mInstrumentPart2VariationIdx);
    mId.mInstVersionPart1 = GetInstrumentVersionOfSlot(1);
    mId.mInstVersionPart2 = GetInstrumentVersionOfSlot(2);
    return true;
}

std::vector<unsigned> PresetData::GetInstrumentIds() const
{
    std::vector<unsigned> ids{mId.mInstrumentId};
    for (const auto& part : mParts)
        ids.push_back(part.mInstrumentId);
    return ids;
}

std::string PresetData::GetInstrumentVersionOfSlot(unsigned slot) const
{
    const unsigned index = slot - 1U;
    if (index < mParts.size())
        return mParts[index].mInstrumentVersion;
    LogMissingSlot(slot, mParts.size());
    return std::string();
}

} // namespace Corvane::JuceCorvaneLib
