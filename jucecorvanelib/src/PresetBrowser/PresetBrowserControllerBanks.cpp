// Bank rename: the user bank's folders of every instrument that has presets in it, its picture, the
// stored paths of its presets and its catalogue row, confined to the presets root and the pictures.
// Also the reveal of the manager's current preset.

#include "basictools/ConfinedPath.h"
#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "logging/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Corvane::JuceCorvaneLib
{
namespace
{
namespace fs = std::filesystem;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

bool PresetBrowserController::RenameBank(const std::string& oldName, const std::string& newName)
{
    if (oldName == "Factory" || oldName == "Varnexa Factory")
        return false;
    // Bank names come from files and banks: each must be one plain folder name.
    if (!IsPlainPathComponent(oldName) || !IsPlainPathComponent(newName))
        return false;
    const auto names = GetBankNames(1);
    if (!Contains(names, oldName) || Contains(names, newName))
        return false;
    const auto presets =
        GetPresetsByTypesAndPacks(2, oldName, 1, std::string(), std::nullopt, std::string(), {}, true, true);
    if (!presetsRoot.empty())
    {
        const fs::path root = presetsRoot;
        const auto userFolder = [&root](std::uint32_t instrument, const std::string& bank)
        { return root / InstrumentRegistry::GetFolderName(instrument) / "User" / bank; };
        for (const auto& id : presets)
        {
            const fs::path oldFolder = userFolder(id.mInstrumentId, oldName);
            const fs::path newFolder = userFolder(id.mInstrumentId, newName);
            if (!IsPathInsideFolder(oldFolder.string(), presetsRoot) ||
                !IsPathInsideFolder(newFolder.string(), presetsRoot))
                continue;
            if (!packImagesFolder.empty())
            {
                const fs::path oldImage = fs::path(packImagesFolder) / (oldName + ".png");
                std::error_code error;
                if (fs::exists(oldImage, error))
                {
                    fs::rename(oldImage, fs::path(packImagesFolder) / (newName + ".png"), error);
                    if (error)
                        WriteLog("preset", ELogLevel::Debug,
                                 "No image found for this preset bank. error : ", error.message());
                }
            }
            std::error_code error;
            if (fs::exists(oldFolder, error))
                fs::rename(oldFolder, newFolder);
            const std::string oldPath = CanonicalPath((oldFolder / id.mName).string(), false);
            const std::string newPath = CanonicalPath((newFolder / id.mName).string(), true);
            RenamePresetFilePath(oldPath, newPath);
        }
        RenamePack(oldName, newName);
        // The folder goes only when nothing is left in it: files the catalogue did not list stay.
        const fs::path ownFolder = userFolder(CurrentInstrumentId, oldName);
        std::error_code error;
        if (IsPathInsideFolder(ownFolder.string(), presetsRoot) && fs::is_directory(ownFolder, error) &&
            fs::is_empty(ownFolder, error))
            fs::remove(ownFolder, error);
    }
    RefreshFilterPanels(true);
    filterPresetList(true, true);
    return true;
}

void PresetBrowserController::RevealCurrentPreset(bool flag)
{
    if (presetManager == nullptr)
        return;
    const PresetData& current = presetManager->mCurrentEditedPreset;
    PresetDataId id = current.mId;
    if (id.mMode == PresetDataId::eMode_Single && InstrumentRegistry::IsMultiPart(id.mInstrumentId) &&
        !current.mParts.empty())
        id = current.mParts.front();
    const std::string path = GetPresetPath(id, true);
    if (path.empty())
        return;
    UpdatePresetEntry(GetPresetKeyFromPath(path), flag, 1, -1, 1);
}

void PresetBrowserController::UpdatePresetEntry(const std::string& presetKey, bool, int, int, int)
{
    shownPresetKey = presetKey;
}

} // namespace Corvane::JuceCorvaneLib
