// The controller's clean-ups, status counters, preset details, variation choice, deletions of presets
// and packs, selection by path and the favourites section of the menu tree.

#include "basictools/ConfinedPath.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/PresetBrowser/DatabaseError.h"
#include "jucecorvanelib/src/PresetBrowser/PathHelpers.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/ScopedTransaction.h"
#include "logging/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Corvane::JuceCorvaneLib
{
namespace
{
namespace fs = std::filesystem;

struct StatusValue
{
    std::string value;
    bool found = false;
};

int StatusValueRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount != 2)
        return 0;
    auto& status = *static_cast<StatusValue*>(userData);
    status.value = columns[0] != nullptr ? columns[0] : "";
    status.found = true;
    return 0;
}

// Removes one path (a file, a link or a whole folder) when it lies under one of the roots; logs a
// failure and goes on.
void RemoveUnder(const std::string& path, const std::vector<std::string>& roots, bool recursive)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return;
    if (std::none_of(roots.begin(), roots.end(),
                     [&path](const std::string& root) { return IsPathInsideFolder(path, root); }))
    {
        LogRemoveFailure(path, "outside the folders it may be removed from");
        return;
    }
    if (recursive)
        fs::remove_all(path, error);
    else
        fs::remove(path, error);
    if (error)
        LogRemoveFailure(path, error.message());
}
} // namespace

void PresetBrowserController::RemoveMissingPresetFiles(const std::vector<int>& instrumentIds)
{
    std::vector<std::string> ids;
    for (int id : instrumentIds)
        ids.push_back(std::to_string(id));
    const auto [prefix, condition] = BuildInstrumentScope(ids, true);
    BoundText count = prefix;
    count.text += "SELECT COUNT(*) FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE ";
    count += condition;
    unsigned long rows = 0;
    RowTarget<unsigned long> countTarget{&rows};
    mDatabase.execute(count.text, count.values, &UnsignedRowReader, &countTarget);
    BoundText listing = prefix;
    listing.text += "SELECT pi.key_id, pi.file_path FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = "
                    "pi.pack WHERE ";
    listing += condition;
    listing.text += " ORDER BY pi.file_path";
    std::vector<std::pair<std::string, std::string>> presets;
    presets.reserve(rows);
    mDatabase.execute(listing.text, listing.values, &KeyPathRowReader, &presets);

    std::vector<std::string> missing;
    for (const auto& [key, path] : presets)
    {
        std::error_code error;
        if (fs::status(path, error).type() == fs::file_type::not_found)
            missing.push_back(key);
    }
    const bool useTransaction = !batchFlag && batchList.empty();
    DeletePresets(missing, useTransaction);
    PurgeUnusedCatalogueRows(useTransaction);

    const bool began = mDatabase.BeginTransaction(1);
    for (int id : instrumentIds)
        IncrementStatusCounter(kStatusUpdateCounterPrefix + std::to_string(id));
    bool committed = true;
    if (began)
        committed = mDatabase.CommitTransaction();
    mDatabase.Checkpoint(0);
    if (!committed)
        mDatabase.RollbackTransaction();
}

void PresetBrowserController::IncrementStatusCounter(const std::string& name)
{
    StatusValue status;
    try
    {
        if (mDatabase.execute("SELECT value,timestamp FROM Status WHERE name = ?", SqlValues{name},
                              &StatusValueRowReader, &status) != Database::kResultOk)
            return;
    }
    catch (const DatabaseError&)
    {
        return;
    }
    std::string value = "0";
    const std::string& stored = status.value;
    if (!stored.empty() && stored.find_first_not_of("0123456789") == std::string::npos)
    {
        errno = 0;
        const unsigned long long number = std::strtoull(stored.c_str(), nullptr, 10);
        if (errno == 0)
            value = std::to_string(number + 1);
    }
    WriteStatusValue(name, value);
}

PresetDataId PresetBrowserController::GetPresetDetails(const BoundText& condition)
{
    PresetDataId id;
    std::string key;
    PresetInfoTarget target{&id, &key};
    BoundText query{SqlPresetInfoQuery, {}};
    if (!condition.empty())
    {
        query.text += " WHERE ";
        query += condition;
    }
    mDatabase.execute(query.text, query.values, &PresetInfoRowReader, &target);
    // The reader leaves the variation's key where the id holds an index.
    id.mVariationIdx = std::atoi(
        LookupText("SELECT variation_idx FROM Variations WHERE key_id = " + std::to_string(id.mVariationIdx))
            .c_str());
    if (key.empty())
        return id;
    mDatabase.execute("SELECT c.name, ct.name FROM Characteristics c INNER JOIN Characteristics_Types ct ON "
                      "ct.key_id = c.type_key  WHERE c.key_id IN (SELECT Characteristic_key FROM "
                      "Preset_Characteristics WHERE preset_key IN (" +
                          key + ") )",
                      &ReadKeyListRow, &id.mCharacteristics);
    id.mMetadata.clear();
    mDatabase.execute("SELECT name,value FROM Preset_Metadata WHERE preset_key = " + key, &ReadTextPairRow,
                      &id.mMetadata);
    return id;
}

PresetDataId PresetBrowserController::GetPresetDetailsByPath(const std::string& path)
{
    return GetPresetDetails(BoundText{"pi.file_path=?", {CanonicalPath(path, true)}});
}

void PresetBrowserController::SelectVariation(const std::string& name)
{
    const bool changed = name != currentVariationName;
    currentVariationName = name;
    if (name.empty())
        variationFilter.reset();
    else
    {
        const std::string key =
            LookupText("SELECT key_id FROM Variations WHERE name = ? AND instrument_id = " +
                           std::to_string(currentInstrumentKey),
                       {name});
        if (!key.empty())
            variationFilter = std::atoi(key.c_str());
        else
        {
            variationFilter.reset();
            WriteLog("preset", ELogLevel::Error, "[SelectVariation] Could not find variation ", name,
                     " in database !");
        }
    }
    if (changed)
    {
        RefreshFilterPanels(true);
        filterPresetList(true, true);
    }
}

void PresetBrowserController::DeleteSelectedPresets()
{
    const std::vector<std::string> paths = CollectResultPathsAtRows(selectedRows);
    const int remembered = currentPresetRow;
    for (const auto& path : paths)
        DeletePreset(GetPresetKeyFromPath(path), path);
    filterPresetList(true, true);
    int row = remembered;
    if (row == static_cast<int>(results.size()))
        --row;
    if (row >= 0 && row < static_cast<int>(results.size()))
        SelectRow(row);
}

void PresetBrowserController::DeletePreset(const std::string& presetKey, const std::string& filePath)
{
    if (!filePath.empty())
        RemoveUnder(filePath, {presetsRoot}, false);
    if (!presetKey.empty())
        DeletePresets({presetKey}, !batchFlag && batchList.empty());
}

std::string PresetBrowserController::GetPresetPath(const PresetDataId& id, bool matchFactory)
{
    return FindPresetFilePath(id, matchFactory);
}

std::vector<std::string> PresetBrowserController::GetBankNames(int selector)
{
    std::string sql = "SELECT DISTINCT name FROM Packs";
    if (selector == 0 || selector == 1)
        sql += std::string(" WHERE factory = ") + (selector == 0 ? "1" : "0");
    sql += " ORDER BY name";
    std::vector<std::string> names;
    int limit = -1;
    TextListTarget target{&names, &limit};
    mDatabase.execute(sql, &TextListRowReader, &target);
    return names;
}

bool PresetBrowserController::DeletePack(const std::string& pack)
{
    // Pack names come from files and banks: only one plain name can lead to folders to remove.
    if (pack == "Factory" || !IsPlainPathComponent(pack))
        return false;
    const auto packs = GetBankNames(2);
    if (std::find(packs.begin(), packs.end(), pack) == packs.end())
        return false;
    const fs::path root = presetsRoot;
    const std::string sharedFolder = root.empty() ? std::string() : (root.parent_path() / "Shared").string();
    try
    {
        const auto presets =
            GetPresetsByTypesAndPacks(2, pack, 2, std::string(), std::nullopt, std::string(), {}, true, true);
        std::set<std::uint32_t> instruments;
        const bool anyInstrument = InstrumentRegistry::IsMultiPart(currentInstrumentKey);
        for (const auto& id : presets)
        {
            if (!anyInstrument && id.mInstrumentId != currentInstrumentKey)
                continue;
            instruments.insert(id.mInstrumentId);
            const std::string path = GetPresetPath(id, true);
            DeletePreset(GetPresetKeyFromPath(path), path);
        }
        if (!root.empty())
        {
            RemoveUnder((root / (pack + ".json")).string(), {presetsRoot}, false);
            RemoveUnder((root.parent_path() / "Shared" / pack).string(), {sharedFolder}, true);
            for (std::uint32_t instrument : instruments)
            {
                const fs::path folder = root / InstrumentRegistry::GetFolderName(instrument);
                RemoveUnder((folder / "Factory" / pack).string(), {presetsRoot}, false);
                RemoveUnder((folder / "User" / pack).string(), {presetsRoot}, false);
            }
        }
        if (!packImagesFolder.empty())
            RemoveUnder((fs::path(packImagesFolder) / (pack + ".png")).string(), {packImagesFolder}, false);
        DeletePackIfUnused(pack);
    }
    catch (const std::exception& error)
    {
        LogDeletePackFailure(pack, error.what());
    }
    PurgeUnusedCatalogueRows(!batchFlag && batchList.empty());
    RefreshFilterPanels(true);
    filterPresetList(true, true);
    return true;
}

void PresetBrowserController::RemoveFileIfPresent(const std::string& path)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return;
    fs::remove(path, error);
    if (error)
        LogRemoveFailure(path, error.message());
}

bool PresetBrowserController::SelectPresetByPath(const std::string& path)
{
    for (std::size_t row = 0; row < results.size(); ++row)
    {
        if (results[row].filePath == path)
        {
            SetCurrentPresetInfo(results[row].presetId, path, static_cast<int>(row));
            return true;
        }
    }
    currentPresetId = PresetDataId();
    currentPresetPath.clear();
    currentPresetRow = -1;
    return false;
}

std::string PresetBrowserController::GetPresetFilePathFor(const PresetDataId& id)
{
    const std::string folder =
        (fs::path(presetsRoot) / InstrumentRegistry::GetFolderName(id.mInstrumentId)).string();
    return CanonicalPath(PresetData::BuildPresetFilePath(id, folder, id.mIsFactory), false);
}

bool PresetBrowserController::IsListedPack(const std::string& name)
{
    const auto names = GetBankNames(1);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void PresetBrowserController::EnsureFavoritesPlaylist()
{
    BrowseMenuEntry& section =
        FindOrAddMenuEntry(menuRoot, "My Favorites", BrowseMenuEntry::kFavoritesSection);
    section.children.clear();
    section.firstFlag = false;
    section.children.reserve(8);
    AddMenuEntry(section, "Liked Sounds", BrowseMenuEntry::kLikedSounds, 0, nullptr);
    for (const auto& tag : GetMenuTags(true))
        AddMenuEntry(section, tag.displayName, BrowseMenuEntry::kTag, 0, nullptr);
}

BrowseMenuEntry& PresetBrowserController::FindOrAddMenuEntry(BrowseMenuEntry& parent, const std::string& name,
                                                             int kind)
{
    for (auto& child : parent.children)
        if (child->kind == kind && child->name == name)
            return *child;
    return AddMenuEntry(parent, name, kind, 0, nullptr);
}

BrowseMenuEntry& PresetBrowserController::AddMenuEntry(BrowseMenuEntry& parent, const std::string& name,
                                                       int kind, std::uint64_t value, const void* data)
{
    auto entry = std::make_unique<BrowseMenuEntry>();
    entry->name = name;
    entry->value = value;
    entry->parent = &parent;
    entry->kind = kind;
    entry->data = data;
    parent.children.push_back(std::move(entry));
    return *parent.children.back();
}

} // namespace Corvane::JuceCorvaneLib
