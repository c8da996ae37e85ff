// What the preset manager asks of the browser, answered from the catalogue: the list refresh, one
// preset added or updated, the name and bank checks, the folder and the instruments. The view
// notices do nothing until views exist; the playlist entries stay empty until the playlists land.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace Corvane::JuceCorvaneLib
{

bool PresetBrowserController::RefreshPresetList(bool notify)
{
    bool changed = false;
    if (!presetsRoot.empty())
    {
        for (const std::uint32_t instrument : GetInstrumentIds())
        {
            const std::string folder =
                (std::filesystem::path(presetsRoot) / InstrumentRegistry::GetFolderName(instrument)).string();
            std::error_code error;
            if (InstrumentRegistry::GetFolderName(instrument).empty() ||
                !std::filesystem::is_directory(folder, error))
                continue;
            auto known = LoadKnownPresetFiles();
            changed = processPresetsFiles(folder, known, std::string(), false) || changed;
        }
    }
    if (notify)
        filterPresetList(true, true);
    return changed;
}

void PresetBrowserController::AddOrUpdatePreset(const PresetDataId& presetId, const std::string& filePath,
                                                bool hidden, bool update)
{
    const std::string path = CanonicalPath(filePath, true);
    // The file's own time, so that the next scan finds it unchanged.
    struct stat status;
    const std::uint64_t time =
        ::stat(path.c_str(), &status) == 0
            ? static_cast<std::uint64_t>(status.st_mtime)
            : static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    const std::string key = GetPresetKeyFromPath(path);
    if (!key.empty() && !update)
        return;
    std::set<int> instruments{static_cast<int>(presetId.mInstrumentId)};
    if (InstrumentRegistry::IsMultiPart(presetId.mInstrumentId))
        instruments.insert(
            {static_cast<int>(presetId.mInstrumentPart1), static_cast<int>(presetId.mInstrumentPart2)});
    std::set<std::string> artists;
    if (!presetId.mArtist.empty())
        artists.insert(presetId.mArtist);
    std::map<std::string, std::set<std::string>> characteristics;
    for (const auto& [type, names] : presetId.mCharacteristics)
        characteristics[type].insert(names.begin(), names.end());
    AddInstruments(instruments);
    AddTypes({presetId.mType});
    AddTypesV1({presetId.mLegacyType});
    AddSubtypes({{presetId.mSubtype, presetId.mType}});
    AddSoundDesigners({presetId.mSoundDesigner});
    AddArtists(artists);
    AddPacks({{presetId.mPack, presetId.mIsFactory}});
    AddCharacteristics(characteristics);
    CatalogueKeyCache keys = LoadCatalogueKeys();
    if (key.empty())
        AddPresetToDatabase(presetId, path, keys, time, 0, hidden);
    else
        updatePresetFromFile(presetId, key, keys, time, hidden);
}

bool PresetBrowserController::PresetExists(const PresetDataId& presetId, bool byNameInBank)
{
    if (!byNameInBank)
        return !FindPresetFilePath(presetId, true).empty();
    return !LookupText("SELECT pi.key_id FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE "
                       "pi.name = ? AND p.name = ? AND pi.instrument_key = " +
                           std::to_string(presetId.mInstrumentId),
                       {presetId.mName, presetId.mPack})
                .empty();
}

bool PresetBrowserController::PresetNameExists(const std::string& name)
{
    return !LookupText("SELECT key_id FROM Preset_Id WHERE name = ?", {name}).empty();
}

bool PresetBrowserController::BankNameExists(const std::string& name)
{
    const auto names = GetBankNames(2);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void PresetBrowserController::PresetApplied(const PresetData&) {}

void PresetBrowserController::PresetSaving(PresetData&) {}

void PresetBrowserController::PresetLoaded(bool) {}

std::string PresetBrowserController::GetPresetsFolder()
{
    const std::filesystem::path root = presetsRoot.empty() ? GetPresetsRootPath() : presetsRoot;
    const std::string folder = InstrumentRegistry::GetFolderName(currentInstrumentKey);
    // Without an instrument folder a child that names the root itself, so that its parent is the root.
    return (root / (folder.empty() ? std::string(".") : folder)).string();
}

std::vector<std::uint32_t> PresetBrowserController::GetInstrumentIds()
{
    std::vector<std::uint32_t> ids;
    for (const auto& key : instrumentKeys)
        if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 10)));
    return ids;
}

std::vector<PlaylistPresetEntry> PresetBrowserController::GetPlaylistEntries()
{
    return {};
}

int PresetBrowserController::GetSelectedPlaylistEntry()
{
    return -1;
}

} // namespace Corvane::JuceCorvaneLib
