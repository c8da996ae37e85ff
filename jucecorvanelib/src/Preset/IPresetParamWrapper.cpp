#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"

#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"

namespace Corvane::JuceCorvaneLib
{

bool IPresetParamWrapper::LoadPresetInSlot(PresetData& preset, std::uint32_t slot, std::uint32_t option)
{
    const bool singleOfHost = preset.mId.mMode == PresetDataId::eMode_Single &&
                              InstrumentRegistry::IsMultiPart(preset.mId.mInstrumentId);
    const auto ids = GetParameterIds(singleOfHost ? 0 : slot, option);
    NotifySlotLoad(ids, preset, slot, option);
    SetParametersFromPreset(ids, preset, option);
    return true;
}

std::string IPresetParamWrapper::GetInstrumentVersion(std::uint32_t instrumentId)
{
    return InstrumentRegistry::GetVersionString(instrumentId).value_or(std::string());
}

std::vector<std::uint32_t> IPresetParamWrapper::GetPartParameterIds(std::uint32_t part, std::uint32_t slot,
                                                                    std::uint32_t option)
{
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : GetParameterIds(slot, option))
        if (GetParameterPart(id) == static_cast<std::int32_t>(part))
            ids.push_back(id);
    return ids;
}

bool IPresetParamWrapper::NotifySlotLoad(const std::vector<std::uint32_t>& ids, PresetData& preset,
                                         std::uint32_t slot, std::uint32_t option)
{
    if (slot != 0 && slot - 1U < preset.mParts.size())
    {
        const PresetDataId& part = preset.mParts[slot - 1U];
        if (part.mName.empty() || part.mPack.empty())
            return true;
    }
    for (const std::uint32_t id : ids)
        OnLoadParameter(preset, id);
    const bool loaded = OnLoadSlot(preset, slot, option);
    RefreshInstrumentVersions(preset);
    return loaded;
}

void IPresetParamWrapper::RefreshInstrumentVersions(PresetData& preset)
{
    preset.mId.mInstrumentVersion = GetInstrumentVersion(preset.mId.mInstrumentId);
    for (std::size_t i = 0; i < preset.mParts.size(); ++i)
    {
        PresetDataId& part = preset.mParts[i];
        part.mInstrumentVersion = GetInstrumentVersion(part.mInstrumentId);
        if (i == 0)
            preset.mId.mInstVersionPart1 = part.mInstrumentVersion;
        else if (i == 1)
            preset.mId.mInstVersionPart2 = part.mInstrumentVersion;
    }
    for (auto& list : preset.mSubParts)
        for (PresetDataId& id : list)
            id.mInstrumentVersion = GetInstrumentVersion(id.mInstrumentId);
}

PresetData IPresetParamWrapper::GetPartPresetData(std::uint32_t part, std::uint32_t slot)
{
    PresetData preset;
    for (const std::uint32_t id : GetPartParameterIds(part, slot, 0))
        StoreParameterInPreset(preset, id);
    return preset;
}

PresetData IPresetParamWrapper::GetCurrentPresetData(std::uint32_t slot, std::uint32_t option)
{
    PresetData copy = mPresetManager->mCurrentEditedPreset;
    FillPresetData(copy, slot, option);
    for (const std::uint32_t id : GetParameterIds(slot, option))
        StoreParameterInPreset(copy, id);
    return copy;
}

bool IPresetParamWrapper::ApplyEmptyPresetToPart(std::uint32_t part, std::uint32_t slot)
{
    SetParametersFromPreset(GetPartParameterIds(part, slot, 0), PresetData(), 0);
    return true;
}

bool IPresetParamWrapper::LoadPresetPartInSlot(const PresetDataId& presetId, std::int32_t fromPart,
                                               std::int32_t toPart, std::uint32_t slot, std::uint32_t option)
{
    auto stored = mPresetManager->ReadPresetData(presetId);
    if (!stored)
        return false;
    PresetData& preset = *stored;
    // Conversions that do not apply leave the preset as it is; the load goes on.
    preset.ConvertPresetChildXToChildY(fromPart == -1 ? 0 : fromPart, toPart);
    preset.ConvertPresetToMultiSlot(slot, 2, InstrumentRegistry::kHostInstrumentId);
    const auto ids = GetPartParameterIds(static_cast<std::uint32_t>(toPart), slot, option);
    NotifySlotLoad(ids, preset, slot, option);
    SetParametersFromPreset(ids, preset, option);
    return true;
}

bool IPresetParamWrapper::CopyPartToPart(std::int32_t fromPart, std::int32_t toPart, std::uint32_t slot,
                                         std::uint32_t option)
{
    PresetData captured = GetPartPresetData(static_cast<std::uint32_t>(fromPart), slot);
    const std::uint32_t host = CurrentInstrumentId;
    if (slot != 0)
    {
        const std::uint32_t partCount = InstrumentRegistry::GetPartCount(host);
        captured.mParts.resize(partCount);
        captured.mSubParts.resize(partCount);
        captured.ConvertVarNexaSlotToPluginSingle(slot, false);
    }
    const PresetData& current = mPresetManager->mCurrentEditedPreset;
    const std::uint32_t loadSlot = mPresetManager->mCurrentPart;
    captured.mId = current.mId;
    if (InstrumentRegistry::IsMultiPart(current.mId.mInstrumentId) && loadSlot >= 1 &&
        loadSlot <= current.mParts.size())
        captured.mId = current.mParts[loadSlot - 1U];
    captured.ConvertPresetChildXToChildY(fromPart, toPart);
    captured.ConvertPresetToMultiSlot(slot, 2, host);
    const auto ids = GetPartParameterIds(static_cast<std::uint32_t>(toPart), slot, option);
    NotifySlotLoad(ids, captured, slot, option);
    SetParametersFromPreset(ids, captured, option);
    return true;
}

void IPresetParamWrapper::SetParametersFromPreset(const std::vector<std::uint32_t>& ids,
                                                  const PresetData& preset, std::uint32_t option)
{
    for (const std::uint32_t id : ids)
        SetParameterFromPreset(preset, id, option);
}

} // namespace Corvane::JuceCorvaneLib
