// The library scan: walks one instrument's preset folders, queues the new and changed files by their
// modification time, inserts the values they name in batches, then writes the presets in
// transactions of 33.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/ScopedTransaction.h"
#include "logging/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <system_error>

namespace Corvane::JuceCorvaneLib
{
namespace
{
namespace fs = std::filesystem;

constexpr int kPresetsPerTransaction = 33;

bool EqualWithoutCase(const std::string& a, const std::string& b)
{
    const std::locale locale;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&locale](char x, char y)
                                              { return std::tolower(x, locale) == std::tolower(y, locale); });
}

std::uint64_t LastWriteSeconds(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        throw fs::filesystem_error("last_write_time", path, std::error_code(errno, std::generic_category()));
    return static_cast<std::uint64_t>(status.st_mtime);
}

// The sub-folders of a folder, in name order so that a scan is the same on every file system.
std::vector<fs::directory_entry> Entries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0;
}

template <class Key, class Map> int CachedKey(Map& map, const Key& key)
{
    return map.emplace(key, 0).first->second;
}
} // namespace

PresetScanContext::KnownFiles PresetBrowserController::LoadKnownPresetFiles()
{
    std::vector<std::string> texts;
    int limit = -1;
    TextListTarget target{&texts, &limit};
    mDatabase.execute("SELECT file_path, time_last_save, key_id FROM Preset_Id", &TextListRowReader, &target);
    PresetScanContext::KnownFiles known;
    for (std::size_t i = 0; i + 2 < texts.size(); i += 3)
        known[texts[i]] = {texts[i + 1], texts[i + 2]};
    return known;
}

bool PresetBrowserController::processPresetsFiles(const std::string& rootText,
                                                  PresetScanContext::KnownFiles& knownFiles,
                                                  const std::string& folderFilter, bool hideAll)
{
    std::error_code error;
    if (!fs::is_directory(rootText, error))
    {
        WriteLog("preset", ELogLevel::Error, "[processPresetsFiles] [DIR NOT FOUND] Cannot process presets ",
                 rootText);
        return false;
    }
    // The stored paths are the canonical ones, which the lookups by path search for.
    const fs::path root = CanonicalPath(rootText, true);
    WriteLog("preset", ELogLevel::Info, "Populating presets ", QuotedPath(root.string()));
    if (scanDisabled)
        return false;
    const std::uint32_t instrumentId = InstrumentRegistry::FindIdByFolderName(root.filename().string());

    PresetScanContext context;
    context.knownFiles = &knownFiles;
    std::vector<std::unique_ptr<ScanPlaylist>> playlists;
    for (const auto& first : Entries(root))
    {
        if (!first.is_directory())
            continue;
        if (first.path().filename() == "Playlists")
        {
            context.insidePlaylists = true;
            for (const auto& playlist : Entries(first.path()))
            {
                if (!playlist.is_directory())
                {
                    fs::remove(playlist.path());
                    continue;
                }
                std::unique_ptr<ScanPlaylist> object;
                if (playlistFactory)
                    object = playlistFactory(playlist.path().filename().string(), instrumentId, *this);
                for (const auto& inner : Entries(playlist.path()))
                {
                    if (!inner.is_directory())
                        continue;
                    ScanPlaylist::Files files;
                    for (const auto& pack : Entries(inner.path()))
                    {
                        if (!pack.is_directory())
                            continue;
                        for (const auto& file : Entries(pack.path()))
                            if (CheckPresetFile(context, file.path().string()))
                                files.emplace_back(pack.path().filename().string(), file.path().string());
                    }
                    if (object)
                        object->ImportFolder(inner.path().filename().string(), files);
                }
                if (object)
                    playlists.push_back(std::move(object));
            }
            context.insidePlaylists = false;
            continue;
        }
        for (const auto& pack : Entries(first.path()))
        {
            if (!pack.is_directory())
                continue;
            if (!folderFilter.empty() && !EqualWithoutCase(pack.path().filename().string(), folderFilter))
                continue;
            for (const auto& file : Entries(pack.path()))
                CheckPresetFile(context, file.path().string());
        }
    }

    {
        ScopedTransaction transaction(mDatabase, true);
        AddInstruments(context.instruments);
        AddTypes(context.types);
        AddTypesV1(context.legacyTypes);
        AddSubtypes(context.subtypes);
        AddSoundDesigners(context.soundDesigners);
        AddArtists(context.artists);
        AddPacks(context.packs);
        AddCharacteristics(context.characteristics);
        transaction.Commit();
    }
    CatalogueKeyCache keys = LoadCatalogueKeys();
    {
        ScopedTransaction transaction(mDatabase, true);
        int counter = 0;
        const auto afterPreset = [&]
        {
            if (counter == kPresetsPerTransaction - 1)
            {
                if (transaction.IsActive())
                    mDatabase.CommitAndBeginTransaction(1);
                counter = 0;
            }
            else
                ++counter;
        };
        for (const auto& entry : context.changedPresets)
        {
            updatePresetFromFile(entry.id, entry.text, keys, entry.time, entry.insidePlaylists || hideAll);
            afterPreset();
        }
        for (const auto& entry : context.newPresets)
        {
            AddPresetToDatabase(entry.id, entry.text, keys, entry.time, 0, entry.insidePlaylists || hideAll);
            afterPreset();
        }
        transaction.Commit();
    }
    playlists.clear();
    return !context.changedPresets.empty() || !context.newPresets.empty();
}

bool PresetBrowserController::CheckPresetFile(PresetScanContext& context, const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error)))
        return false;
    const std::string fileName = fs::path(path).filename().string();
    if (fileName.size() >= 2 && fileName[0] == '.')
        return false;
    const std::uint64_t time = LastWriteSeconds(path);
    auto& known = *context.knownFiles;
    const auto found = known.find(path);
    PresetDataId id;
    if (found != known.end())
    {
        std::uint64_t stored = 0;
        if (!ParseUnsigned(found->second.first, stored))
            return false;
        if (stored == time)
            return true;
        if (!CollectPresetFile(context, path, id, fileName, false))
        {
            known.erase(found);
            return false;
        }
        context.changedPresets.push_back(
            {std::move(id), found->second.second, time, context.insidePlaylists});
        return true;
    }
    if (!CollectPresetFile(context, path, id, fileName, true))
        return false;
    context.newPresets.push_back({std::move(id), path, time, context.insidePlaylists});
    return true;
}

void PresetBrowserController::updatePresetFromFile(const PresetDataId& id, const std::string& presetKey,
                                                   CatalogueKeyCache& keys, std::uint64_t time, bool hidden)
{
    try
    {
        const int packKey = CachedKey(keys.packs, std::make_pair(id.mPack, id.mIsFactory));
        const int designerKey = CachedKey(keys.soundDesigners, id.mSoundDesigner);
        const int artistKey = CachedKey(keys.artists, id.mArtist);
        const int typeKey = CachedKey(keys.types, id.mType);
        const int subtypeKey = CachedKey(keys.subtypes, std::make_pair(id.mSubtype, typeKey));
        const int variationKey =
            GetOrAddVariation(id.mVariationIdx, static_cast<int>(id.mInstrumentId), false);
        const int part1Key =
            GetOrAddVariation(id.mInstrumentPart1VariationIdx, static_cast<int>(id.mInstrumentPart1), false);
        const int part2Key =
            GetOrAddVariation(id.mInstrumentPart2VariationIdx, static_cast<int>(id.mInstrumentPart2), false);
        UpdatePresetRecord(presetKey, std::to_string(designerKey), id.mIsFavorite, id.mComment, time,
                           std::to_string(id.mMode), std::to_string(typeKey), std::to_string(subtypeKey),
                           std::to_string(packKey), std::to_string(artistKey), std::to_string(variationKey),
                           std::string(), std::string(), true, true, hidden, id.mInstrumentId,
                           id.mInstrumentVersion, id.mInstrumentPart1, id.mInstrumentPart2, part1Key,
                           part2Key, id.mInstVersionPart1, id.mInstVersionPart2, id.mMetadata, true);
        LinkPresetToCharacteristics(id.mCharacteristics, presetKey, keys.characteristics);
        SetPresetProductIds(presetKey, id.mIntValues);
    }
    catch (const std::exception&)
    {
        WriteLog("database", ELogLevel::Error, "Error on updatePresetFromFile ", id.ToString());
    }
}

void PresetBrowserController::AddPresetToDatabase(const PresetDataId& id, const std::string& filePath,
                                                  CatalogueKeyCache& keys, std::uint64_t time, int,
                                                  bool hidden)
{
    mDatabase.execute(
        "INSERT OR IGNORE INTO Preset_Id (name, file_path, instrument_key, sound_designer, pack, "
        "time_last_save) VALUES (?, ?, " +
            std::to_string(id.mInstrumentId) + ", 0, 0, '0')",
        SqlValues{id.mName, filePath});
    const std::string key = GetPresetKeyFromPath(filePath);
    if (!key.empty())
        updatePresetFromFile(id, key, keys, time, hidden);
}

} // namespace Corvane::JuceCorvaneLib
