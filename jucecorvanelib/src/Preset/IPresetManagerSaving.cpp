// Saving, importing, exporting and temporary files of the preset manager.

#include "jucecorvanelib/src/Preset/IPresetManager.h"

#include "basictools/ConfinedPath.h"
#include "jucecorvanelib/src/Preset/FileToExport.h"
#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetBankFiles.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"
#include "jucecorvanelib/src/PresetBrowser/NameChecks.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace
{

const char* const kCategory = "preset";
constexpr std::size_t kMaxBankBytes = 24;

std::string ToLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name without a trailing "_" followed only by digits: Pads_12 gives Pads, a_b stays.
std::string WithoutNumberSuffix(const std::string& name)
{
    const auto underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == name.size())
        return name;
    const bool digits = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, name.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
    return digits ? name.substr(0, underscore) : name;
}

SaveCheckResult Refusal(const std::string& title, const std::string& message)
{
    return {false, title, message};
}

} // namespace

SaveCheckResult IPresetManager::ValidateBeforeSave(const PresetDataId& presetId)
{
    if (IsPreviewMode())
        return Refusal("Preview Mode", "Save is disabled on preview mode");
    if (presetId.mName.empty())
        return Refusal("Missing information", "Preset's name is mandatory");
    if (presetId.mSoundDesigner.empty())
        return Refusal("Missing information", "Author's name is mandatory");
    if (presetId.mPack.empty())
        return Refusal("Missing information", "Bank's name is mandatory");
    if (presetId.mType.empty())
        return Refusal("Missing information", "Type's name is mandatory");
    if (!IsSoundDesignMode() && ToLower(presetId.mPack) == "factory")
        return Refusal("Reserved bank name", presetId.mPack + " is a reserved bank name");
    if (const int code = ValidateFileName(presetId.mPack); code != kNameAcceptable)
        return Refusal("Action canceled", GetInvalidNameMessage("bank", code));
    if (const int code = ValidateFileName(presetId.mName); code != kNameAcceptable)
        return Refusal("Action canceled", GetInvalidNameMessage("preset", code));
    return SaveCheckResult();
}

bool IPresetManager::SavePreset(const PresetData& preset, std::uint32_t slot, bool makeCurrent)
{
    CheckPresetParamWrapper();
    mPresetParamWrapper->UpdateCurrentState();
    PresetData copy = mPresetParamWrapper->GetCurrentPresetData(slot, 0);
    copy.mId = preset.mId;
    if (mPresetBrowserController)
        mPresetBrowserController->PresetSaving(copy);
    if (!IsSoundDesignMode())
        copy.mId.mArtist.clear();
    copy.mParts = preset.mParts;
    copy.mSubParts = preset.mSubParts;
    const SaveFileResult saved = SavePresetFileAndUpdatePresetList(copy, slot, false, makeCurrent ? 1 : 0);
    if (saved.ok && makeCurrent)
    {
        const PresetDataId& edited = mCurrentEditedPreset.mId;
        if (copy.mId.mName == edited.mName && copy.mId.mPack == edited.mPack &&
            copy.mId.mInstrumentId == edited.mInstrumentId)
            SetCurrentPreset(copy, saved.path, slot);
        else
        {
            OnPresetLoadStart(0);
            SetCurrentPreset(copy, saved.path, slot);
            OnCurrentPresetReplaced();
        }
    }
    return saved.ok;
}

std::string IPresetManager::GetSaveRoot()
{
    return mPresetBrowserController ? GetUserPresetsRoot() : mUserPresetsFolder;
}

SaveFileResult IPresetManager::SavePresetFileAndUpdatePresetList(const PresetData& preset, std::uint32_t slot,
                                                                 bool skipParameterSync, int refreshOption)
{
    PresetData copy = preset;
    copy.ConvertVarNexaSlotToPluginSingle(slot, false);
    copy.UpdateOwnVariationIndex();
    copy.UpdatePartInfo();
    if (!skipParameterSync)
    {
        CheckPresetParamWrapper();
        mPresetParamWrapper->RefreshInstrumentVersions(copy);
    }

    SaveFileResult result;
    if (copy.mId.mPlaylistPreset != 0)
    {
        std::string path;
        if (mPresetBrowserController)
        {
            const auto entries = mPresetBrowserController->GetPlaylistEntries();
            const int selected = mPresetBrowserController->GetSelectedPlaylistEntry();
            if (selected >= 0 && static_cast<std::size_t>(selected) < entries.size() &&
                !entries[static_cast<std::size_t>(selected)].unusable)
                path = entries[static_cast<std::size_t>(selected)].filePath;
        }
        if (path.empty() || !PresetData::SaveToFileFromFullPath(copy, path))
        {
            PRESET_LOG_ERROR(kCategory, "could not save to file ", copy.mId.ToString());
            return result;
        }
        result.path = path;
    }
    else
    {
        std::string folder = GetSaveRoot();
        const std::string instrumentFolder = InstrumentRegistry::GetFolderName(copy.mId.mInstrumentId);
        if (!instrumentFolder.empty())
        {
            const auto confined = ConfineName(folder, instrumentFolder);
            if (!confined)
            {
                PRESET_LOG_ERROR(kCategory, "could not save to file ", copy.mId.ToString());
                return result;
            }
            folder = *confined;
        }
        if (!PresetData::SaveToFile(copy, folder))
        {
            PRESET_LOG_ERROR(kCategory, "could not save to file ", copy.mId.ToString());
            return result;
        }
        // Where SaveToFile wrote it: the id's own factory flag chooses the folder.
        result.path = PresetData::BuildPresetFilePath(copy.mId, folder, copy.mId.mIsFactory);
    }
    if (mPresetBrowserController)
        mPresetBrowserController->AddOrUpdatePreset(copy.mId, result.path, false, true);
    if (!mListRefreshSuspended && mPresetBrowserController)
    {
        mPresetBrowserController->RefreshPresetList(false);
        mPresetBrowserController->filterPresetList(true, refreshOption != 0);
    }
    mListRefreshSuspended = false;
    result.ok = true;
    return result;
}

void IPresetManager::AddPresetsToDataBase(std::vector<PresetData>& presets, bool skipParameterSync)
{
    std::string bank = presets.empty() ? std::string() : presets.front().mId.mPack;
    if (mPresetBrowserController && std::any_of(presets.begin(), presets.end(),
                                                [this](const PresetData& preset) {
                                                    return mPresetBrowserController &&
                                                           mPresetBrowserController->PresetExists(preset.mId,
                                                                                                  false);
                                                }))
    {
        const std::string base = WithoutNumberSuffix(bank);
        for (unsigned number = 1;; ++number)
        {
            const std::string suffix = "_" + std::to_string(number);
            std::string candidate = base;
            CutAtCharacterBoundary(candidate, kMaxBankBytes - suffix.size());
            candidate += suffix;
            if (!mPresetBrowserController || !mPresetBrowserController->BankNameExists(candidate))
            {
                bank = candidate;
                break;
            }
        }
    }

    const auto parked = ConfineName(GetUserPackImagesFolder(), "__Bank_Image");
    std::error_code missing;
    if (parked && std::filesystem::exists(*parked, missing))
    {
        const auto picture = ConfineName(GetUserPackImagesFolder(), bank + ".png");
        try
        {
            if (!picture)
                throw std::runtime_error("the bank name is no plain file name");
            std::filesystem::rename(*parked, *picture);
        }
        catch (const std::exception& error)
        {
            PRESET_LOG_ERROR(kCategory, "could not rename bank png file to ", bank, ".png ", error.what());
        }
    }

    for (PresetData& preset : presets)
    {
        preset.mId.mPack = bank;
        if (mPresetBrowserController && mPresetBrowserController->PresetExists(preset.mId, true))
        {
            const std::string base = WithoutNumberSuffix(preset.mId.mName);
            for (unsigned number = 1;; ++number)
            {
                const std::string candidate = base + "_" + std::to_string(number);
                if (!mPresetBrowserController || !mPresetBrowserController->PresetNameExists(candidate))
                {
                    preset.mId.mName = candidate;
                    break;
                }
            }
        }
        preset.mId.mIsFactory = false;
        mListRefreshSuspended = true;
        if (!SavePresetFileAndUpdatePresetList(preset, 0, skipParameterSync, 0).ok)
            PRESET_LOG_ERROR(kCategory, "Import : could not save to file ", preset.mId.ToString());
    }
    mListRefreshSuspended = false;
    if (mPresetBrowserController)
        mPresetBrowserController->RefreshPresetList(true);
}

PresetExportResult IPresetManager::Export(const std::string& path, std::vector<PresetData> presets)
{
    if (mPresetParamWrapper)
    {
        mPresetParamWrapper->UpdateCurrentState();
        const PresetDataId& edited = mCurrentEditedPreset.mId;
        const auto current =
            std::find_if(presets.begin(), presets.end(),
                         [&edited](const PresetData& preset)
                         { return preset.mId.mPack == edited.mPack && preset.mId.mName == edited.mName; });
        if (current != presets.end())
            *current = mPresetParamWrapper->GetCurrentPresetData(0, 0);
    }
    return PresetData::Export(path, presets,
                              [this](PresetData& preset, std::vector<FileToExport>& files)
                              { CollectFilesToExport(preset, files, false); });
}

bool IPresetManager::Import(const std::string& path, std::vector<PresetData>& presets,
                            std::vector<PresetDataId>& failed)
{
    return PresetData::Import(
        path, presets, failed,
        [this](PresetData& preset, std::vector<FileToImport>& files)
        { ProcessImportedFiles(preset, files, false); },
        GetSaveRoot());
}

bool IPresetManager::WriteTemporary(PresetData& preset, std::string& path)
{
    const std::string& pack = preset.mId.mPack;
    const std::string& name = preset.mId.mName;
    if (!IsPlainPathComponent(pack) || !IsPlainPathComponent(name))
    {
        PRESET_LOG_ERROR(kCategory, "can not write a temporary preset named ", pack, " / ", name);
        return false;
    }
    const auto confined = ConfineRelativePath(GetUserPresetsRoot() + "/tmp", pack + "/" + name);
    if (!confined)
    {
        PRESET_LOG_ERROR(kCategory, "can not write a temporary preset named ", pack, " / ", name);
        return false;
    }
    path = *confined;
    return PresetData::WritePresetFile(path, preset);
}

bool IPresetManager::WriteTemporaryPreset(std::string& path)
{
    PresetData preset = GetPresetDataFromParamsOfPart(0);
    return WriteTemporary(preset, path);
}

bool IPresetManager::WriteTemporaryPresetOfPart(std::string& path, std::uint32_t part)
{
    PresetData preset = GetPresetDataFromParamsOfPart(0);
    if (part != 0)
        preset.ConvertVarNexaSlotToPluginSingle(part, true);
    return WriteTemporary(preset, path);
}

bool IPresetManager::WriteTemporaryPresetFromFile(std::string& path, std::uint32_t part,
                                                  const std::string& sourcePath, std::uint32_t)
{
    PresetData preset;
    if (!PresetData::ReadPresetFile(sourcePath, preset, ReadCheckFileSystem | ReadUpgrade))
        return false;
    if (part != 0)
        preset.ConvertVarNexaSlotToPluginSingle(part, true);
    return WriteTemporary(preset, path);
}

bool IPresetManager::WriteTemporaryPresetData(std::string& path, const PresetData& preset)
{
    PresetData copy = preset;
    return WriteTemporary(copy, path);
}

} // namespace Corvane::JuceCorvaneLib
