// The edited preset: making a preset current, part edits, single/multi conversions and loading
// into slots.

#include "jucecorvanelib/src/Preset/IPresetManager.h"

#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvanelib/src/Preset/IPresetUndoHistory.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"

#include <string>
#include <tuple>

namespace Corvane::JuceCorvaneLib
{

namespace
{
const char* const kCategory = "preset";
}

void IPresetManager::SetCurrentPreset(const PresetData& preset, const std::string& path, std::uint32_t slot)
{
    mLoadSlot = slot;
    mCurrentPresetPath = path;
    if (path.empty())
    {
        const std::string folder =
            GetUserPresetsRoot() + "/" + InstrumentRegistry::GetFolderName(preset.mId.mInstrumentId);
        mCurrentPresetPath = PresetData::BuildPresetFilePath(preset.mId, folder, preset.mId.mIsFactory);
        WriteLog(kCategory, ELogLevel::Info, "SetCurrentPreset -> Got an empty path, set path to ",
                 QuotedPath(mCurrentPresetPath));
    }
    if (slot == 0 || preset.mId.mMode == PresetDataId::eMode_Single)
    {
        if (&preset == &mCurrentEditedPreset)
            mCurrentEditedPreset.mId = PresetDataId(preset.mId);
        else
            mCurrentEditedPreset = preset;
        if (slot == 0)
            mCurrentEditedPreset.mSubParts.resize(mCurrentEditedPreset.mParts.size());
        mIsCurrentPresetModified = false;
    }
    else
    {
        // The given preset is a copy when it is the edited one: the edits below change the latter.
        const PresetData given = preset;
        PresetData& edited = mCurrentEditedPreset;
        if (edited.mParts.empty())
            edited.ConvertPresetToMultiSlot(slot, given.mId.mMode, InstrumentRegistry::kHostInstrumentId);
        edited.mSubParts.resize(edited.mParts.size());
        edited.RemoveSlot(slot);
        const std::size_t index = slot - 1U;
        if (index < edited.mParts.size() && index < given.mParts.size())
        {
            edited.mParts[index] = given.mParts[index];
            if (index < edited.mSubParts.size() && index < given.mSubParts.size())
                edited.mSubParts[index] = given.mSubParts[index];
        }
        if (slot == 1 || slot == 2)
        {
            const std::uint32_t instrument =
                index < given.mParts.size() ? given.mParts[index].mInstrumentId : 0;
            const std::int32_t variation =
                index < given.mParts.size() ? given.mParts[index].mVariationIdx : -1;
            (slot == 1 ? edited.mId.mInstrumentPart1 : edited.mId.mInstrumentPart2) = instrument;
            (slot == 1 ? edited.mId.mInstrumentPart1VariationIdx : edited.mId.mInstrumentPart2VariationIdx) =
                variation;
            if (instrument == 0)
                edited.mId.mMode = PresetDataId::eMode_Multi;
        }
        for (const auto& [name, value] : given.mParameters)
            edited.mParameters[name] = value;
        for (const auto& [name, value] : given.mStringParameters)
            edited.mStringParameters[name] = value;
    }
    if (mPresetParamWrapper)
        mPresetParamWrapper->RefreshInstrumentVersions(mCurrentEditedPreset);
    PostPresetManagerMessage(ePresetStructureChanged);
}

void IPresetManager::SetPartPresetName(const std::string& name, std::uint32_t part, std::uint32_t subIndex)
{
    PresetData& edited = mCurrentEditedPreset;
    std::vector<PresetDataId>* list = &edited.mParts;
    if (part != 0)
    {
        if (part - 1U >= edited.mSubParts.size())
            return;
        list = &edited.mSubParts[part - 1U];
    }
    if (subIndex >= list->size())
        return;
    (*list)[subIndex].mName = name;
    mIsCurrentPresetModified = true;
    if (mListeners.empty())
        return;
    if (part != 0 && part - 1U < edited.mParts.size())
        mNotifiedPresetId = edited.mParts[part - 1U];
    else if (part == 0)
        mNotifiedPresetId = edited.mParts[subIndex];
    mNotifiedPart = part;
    mNotifiedSubIndex = subIndex;
    PostPresetManagerMessage(ePartPresetChanged);
}

void IPresetManager::SetCurrentPresetParts(const std::vector<PresetDataId>& parts)
{
    PresetData& edited = mCurrentEditedPreset;
    if (InstrumentRegistry::IsMultiPart(edited.mId.mInstrumentId) && mCurrentPart != 0 &&
        mCurrentPart <= edited.mParts.size())
    {
        edited.mSubParts.resize(edited.mParts.size());
        edited.mSubParts[mCurrentPart - 1U] = parts;
    }
    else
        edited.mParts = parts;
    mIsCurrentPresetModified = true;
    if (mListeners.empty())
        return;
    mNotifiedPresetId = edited.mId;
    mNotifiedPart = mCurrentPart;
    mNotifiedSubIndex = kNoSubIndex;
    PostPresetManagerMessage(ePartPresetChanged);
}

void IPresetManager::NotifyPartPresetSelected(const PresetDataId&, std::uint32_t part, std::uint32_t subIndex)
{
    mIsCurrentPresetModified = true;
    const PresetData& edited = mCurrentEditedPreset;
    const PresetDataId* chosen = nullptr;
    if (part != 0)
    {
        if (part > edited.mParts.size())
            return;
        const std::size_t index = part - 1U;
        chosen = &edited.mParts[index];
        const bool multi = edited.mParts[index].mMode == PresetDataId::eMode_Multi;
        if (multi && index < edited.mSubParts.size() && subIndex < edited.mSubParts[index].size())
            chosen = &edited.mSubParts[index][subIndex];
        else
            subIndex = kNoSubIndex;
    }
    else
    {
        chosen = &edited.mId;
        if (edited.mId.mMode == PresetDataId::eMode_Multi && subIndex < edited.mParts.size())
            chosen = &edited.mParts[subIndex];
        else
            subIndex = kNoSubIndex;
    }
    if (mListeners.empty())
        return;
    mNotifiedPresetId = *chosen;
    mNotifiedPart = part;
    mNotifiedSubIndex = subIndex;
    PostPresetManagerMessage(ePartPresetChanged);
}

std::pair<PresetDataId*, std::vector<PresetDataId>*> IPresetManager::GetConversionTarget()
{
    PresetData& edited = mCurrentEditedPreset;
    if (InstrumentRegistry::IsMultiPart(edited.mId.mInstrumentId) && mCurrentPart != 0 &&
        mCurrentPart <= edited.mParts.size())
    {
        edited.mSubParts.resize(edited.mParts.size());
        return {&edited.mParts[mCurrentPart - 1U], &edited.mSubParts[mCurrentPart - 1U]};
    }
    return {&edited.mId, &edited.mParts};
}

bool IPresetManager::ConvertSingleOnSlot1ToMulti()
{
    PresetDataId& id = mCurrentEditedPreset.mId;
    WriteLog(kCategory, ELogLevel::Notice, "Convert Single On Slot 1 To Multi ", id.ToString());
    ReportUsageEvent("Multi", "Convert To Multi", true);
    id.mMode = PresetDataId::eMode_Multi;
    id.mRuntimeValue = (id.mRuntimeValue & ~std::int64_t{0xFF}) | 1;
    const bool twoParts = id.mInstrumentPart1 != 0 && id.mInstrumentPart2 != 0;
    const bool secondMarker = ((id.mRuntimeValue >> 8) & 0xFF) != 0;
    if ((id.mInstrumentId == 1 || InstrumentRegistry::IsMultiPart(id.mInstrumentId)) && twoParts &&
        !secondMarker)
        id.mRuntimeValue |= std::int64_t{1} << 8;
    mIsCurrentPresetModified = true;
    PostPresetManagerMessage(ePresetStructureChanged);
    return true;
}

bool IPresetManager::TurnMultiToSingle(std::uint32_t removedSlot)
{
    WriteLog(kCategory, ELogLevel::Notice, "Turn Multi to Single By removing slot ", removedSlot);
    PresetData& edited = mCurrentEditedPreset;
    edited.mId.mMode = PresetDataId::eMode_Single;
    if (edited.mParts.size() == 2)
        edited.mId.mName = edited.mParts[removedSlot == 2 ? 0 : 1].mName;
    PostPresetManagerMessage(ePresetStructureChanged);
    return true;
}

void IPresetManager::ConvertCurrentEditedPresetFromSingleToMulti(bool copyToAllParts)
{
    auto [targetId, targetList] = GetConversionTarget();
    PRESET_LOG_ERROR(kCategory, "Convert Single To Multi ", targetId->ToString());
    if (targetId->mMode == PresetDataId::eMode_Multi)
        return;
    IPresetUndoHistory* history = GetUndoManager();
    const bool opened = history != nullptr && !history->IsTransactionOpen();
    if (opened)
    {
        OnPresetLoadStart(0);
        history->OpenTransaction("Convert to Multi", true);
    }
    // Growing the part list may move the target id when it is itself a part.
    const std::uint32_t partCount = InstrumentRegistry::GetPartCount(targetId->mInstrumentId);
    const PresetDataId copy = *targetId;
    targetList->assign(partCount, copy);
    mCurrentEditedPreset.mSubParts.resize(mCurrentEditedPreset.mParts.size());
    std::tie(targetId, targetList) = GetConversionTarget();
    targetId->mMode = PresetDataId::eMode_Multi;
    if (copyToAllParts)
    {
        CheckPresetParamWrapper();
        for (std::size_t part = 1; part < targetList->size(); ++part)
        {
            SetParametersFromPresetState(true, mCurrentPart);
            mPresetParamWrapper->CopyPartToPart(0, static_cast<std::int32_t>(part), mCurrentPart, 0);
            SetParametersFromPresetState(false, mCurrentPart);
        }
    }
    OnCurrentPartStructureChanged(mCurrentPart);
    PostPresetManagerMessage(ePresetStructureChanged);
    if (opened)
    {
        OnHistoryTransactionClosing();
        history->CloseTransaction(true);
    }
}

void IPresetManager::ConvertCurrentEditedPresetFromMultiToSingle()
{
    PresetDataId* targetId = GetConversionTarget().first;
    PRESET_LOG_ERROR(kCategory, "Convert Multi To Single ", targetId->ToString());
    targetId->mMode = PresetDataId::eMode_Single;
    OnCurrentPartStructureChanged(mCurrentPart);
    PostPresetManagerMessage(ePresetStructureChanged);
}

bool IPresetManager::LoadPresetIntoSlot(const PresetDataId& presetId, std::int32_t part, std::uint32_t slot,
                                        bool flag)
{
    if (!CanLoadPresetIntoSlot(presetId, part, slot, flag))
        return false;
    IPresetUndoHistory* history = GetUndoManager();
    const bool opened = history != nullptr && !history->IsTransactionOpen();
    if (opened)
        history->OpenTransaction("Single " + std::to_string(slot + 1U) + " Load : " + presetId.mName, true);
    SetParametersFromPresetState(true, mCurrentPart);
    CheckPresetParamWrapper();
    const bool loaded = mPresetParamWrapper->LoadPresetPartInSlot(presetId, part, part, slot, 0);
    if (loaded)
    {
        auto* targetList = GetConversionTarget().second;
        if (slot < targetList->size())
            (*targetList)[slot] = presetId;
    }
    SetParametersFromPresetState(false, mCurrentPart);
    if (opened)
        history->CloseTransaction(false);
    return loaded;
}

PresetData IPresetManager::GetSinglePresetFromSlot(const PresetDataId& presetId, std::uint32_t slot)
{
    CheckPresetParamWrapper();
    PresetData preset = mPresetParamWrapper->GetPartPresetData(mCurrentPart, slot);
    if (mCurrentPart != 0)
    {
        preset.mId.mInstrumentId = static_cast<std::uint32_t>(mInstrumentId);
        const std::uint32_t partCount = InstrumentRegistry::GetPartCount(preset.mId.mInstrumentId);
        preset.mParts.resize(partCount);
        preset.mSubParts.resize(partCount);
        preset.ConvertVarNexaSlotToPluginSingle(mCurrentPart, false);
    }
    preset.mId = presetId;
    preset.ConvertPresetChildXToChildY(static_cast<int>(slot), 0);
    preset.mId.mMode = PresetDataId::eMode_Single;
    preset.mParts.clear();
    preset.mSubParts.clear();
    return preset;
}

} // namespace Corvane::JuceCorvaneLib
