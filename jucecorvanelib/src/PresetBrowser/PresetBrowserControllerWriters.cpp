// The controller's single-row writers and key lookups: packs, types, sub-types, variations, a
// preset's row and links, favourites, renames, deletions, the purge and the status values.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"
#include "jucecorvanelib/src/PresetBrowser/DatabaseError.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "jucecorvanelib/src/PresetBrowser/ScopedTransaction.h"
#include "jucecorvanelib/src/PresetBrowser/SqlTextBuilders.h"
#include "logging/Log.h"

#include <chrono>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{
std::string SecondsSinceEpoch()
{
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

const char* Digit(bool flag)
{
    return flag ? "1" : "0";
}

// The key of a variation row and its stored name; the last row wins.
struct VariationRow
{
    int key = 0;
    std::string name;
};

int ReadVariationRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount != 2)
        return 0;
    auto& row = *static_cast<VariationRow*>(userData);
    row.key = ColumnToInt(columns[0]);
    row.name = columns[1] != nullptr ? columns[1] : "";
    return 0;
}

std::string JoinKeys(const std::vector<std::string>& keys, const char* separator)
{
    std::string joined;
    for (const auto& key : keys)
    {
        if (!joined.empty())
            joined += separator;
        joined += key;
    }
    return joined;
}
} // namespace

int PresetBrowserController::WriteStatusValue(const std::string& name, const std::string& value)
{
    try
    {
        return mDatabase.execute("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES (?, ?,'" +
                                     SecondsSinceEpoch() + "')",
                                 SqlValues{name, value});
    }
    catch (const DatabaseError& error)
    {
        return error.GetCode();
    }
}

int PresetBrowserController::AddPack(const std::string& name, bool factory)
{
    if (name.empty())
        return 0;
    const std::string flag = Digit(factory);
    mDatabase.execute("INSERT OR IGNORE INTO Packs (name, factory) VALUES (?, " + flag + ")",
                      SqlValues{name});
    return std::atoi(
        LookupText("SELECT key_id FROM Packs WHERE name = ? AND factory = " + flag, {name}).c_str());
}

int PresetBrowserController::AddType(const std::string& name)
{
    if (name.empty())
        return 0;
    mDatabase.execute("INSERT OR IGNORE INTO Types_V2 (name) VALUES (?)", SqlValues{name});
    return std::atoi(LookupText("SELECT key_id FROM Types_V2 WHERE name = ?", {name}).c_str());
}

int PresetBrowserController::AddSubtype(const std::string& name, const std::string& typeName)
{
    if (typeName.empty())
        return 0;
    std::string typeKey;
    PresetBrowserUtils::GetTypeKey(typeKey, mDatabase, typeName);
    if (typeKey.empty())
        return 0;
    mDatabase.execute("INSERT OR IGNORE INTO Subtypes_V2 (name, type_key) VALUES (?, '" + typeKey + "')",
                      SqlValues{name});
    return std::atoi(
        LookupText("SELECT key_id FROM Subtypes_V2 WHERE name = ? AND type_key = " + typeKey, {name})
            .c_str());
}

int PresetBrowserController::GetOrAddVariation(int variationIndex, int instrumentId, bool write)
{
    const auto id = static_cast<std::uint32_t>(instrumentId);
    if (instrumentId == 0 || !InstrumentRegistry::HasInstrument(id))
        return kNoVariationKey;
    std::string name = InstrumentRegistry::GetName(id);
    std::string displayName = InstrumentRegistry::GetDisplayName(id);
    const auto variations = InstrumentRegistry::GetVariationInfo(id);
    if (!variations || variations->mVariationNames.empty())
        variationIndex = 0;
    else if (variationIndex < 0 ||
             static_cast<std::size_t>(variationIndex) >= variations->mVariationNames.size())
        return kNoVariationKey;
    else
        name = displayName = variations->mVariationNames[static_cast<std::size_t>(variationIndex)];

    const std::string index = std::to_string(variationIndex);
    const std::string instrument = std::to_string(instrumentId);
    const std::string lookup = "SELECT key_id,name FROM Variations WHERE variation_idx = '" + index + "'" +
                               " AND instrument_id = '" + instrument + "'";
    VariationRow row;
    mDatabase.execute(lookup, &ReadVariationRow, &row);
    if (write)
    {
        if (row.key != 0 && row.name != name)
            mDatabase.execute("UPDATE Variations SET name = ?, display_name = ? WHERE key_id = " +
                                  std::to_string(row.key),
                              SqlValues{name, displayName});
        else if (row.key == 0)
            mDatabase.execute(
                "INSERT OR IGNORE INTO Variations (name, display_name, variation_idx, instrument_id) "
                "VALUES (?, ?, " +
                    index + ", " + instrument + ")",
                SqlValues{name, displayName});
        row = VariationRow();
        mDatabase.execute(lookup, &ReadVariationRow, &row);
    }
    if (row.key != kNoVariationKey)
        return row.key;
    // Key 1 means "no variation": a real row that got it moves to a fresh key.
    const int highest = std::atoi(LookupText("SELECT MAX(key_id) FROM Variations").c_str());
    const int newKey = highest < 2 ? 2 : highest + 1;
    mDatabase.execute("UPDATE Variations SET key_id=" + std::to_string(newKey) +
                      " WHERE key_id=" + std::to_string(kNoVariationKey));
    return newKey;
}

void PresetBrowserController::UpdatePresetRecord(
    const std::string& presetKey, const std::string& soundDesignerKey, bool favorite,
    const std::string& comment, std::uint64_t timeLastSave, const std::string& mode,
    const std::string& typeKey, const std::string& subtypeKey, const std::string& packKey,
    const std::string& artistKey, const std::string& variationKey, const std::string& name,
    const std::string& filePath, bool setComment, bool setFavorite, bool hideInBrowser,
    unsigned int instrumentKey, const std::string& instrumentVersion, unsigned int instrumentKeyPart1,
    unsigned int instrumentKeyPart2, int variationPart1Key, int variationPart2Key,
    const std::string& instrumentVersionPart1, const std::string& instrumentVersionPart2,
    const Metadata& metadata, bool updateMetadata)
{
    SqlValues values;
    std::string sql = "UPDATE Preset_Id SET time_last_save='" + std::to_string(timeLastSave) + "'";
    const auto keyClause = [&sql](const char* column, const std::string& key)
    {
        if (!key.empty())
            sql += std::string(", ") + column + "=" + key;
    };
    const auto textClause = [&sql, &values](const char* column, const std::string& text, bool always)
    {
        if (!always && text.empty())
            return;
        sql += std::string(", ") + column + "=?";
        values.emplace_back(text);
    };
    keyClause("sound_designer", soundDesignerKey);
    keyClause("artist", artistKey);
    if (setFavorite)
        sql += std::string(", favorite=") + Digit(favorite);
    if (setComment)
        textClause("comment", comment, true);
    keyClause("type_v2", typeKey);
    keyClause("subtype_v2", subtypeKey);
    keyClause("pack", packKey);
    keyClause("instrument_variation_key_id", variationKey);
    textClause("name", name, false);
    textClause("file_path", filePath, false);
    keyClause("mode", mode);
    sql += ", instrument_key=" + std::to_string(instrumentKey) +
           ", instrument_key_part1=" + std::to_string(instrumentKeyPart1) +
           ", instrument_key_part2=" + std::to_string(instrumentKeyPart2) +
           ", instrument_variation_part1_key_id=" + std::to_string(variationPart1Key) +
           ", instrument_variation_part2_key_id=" + std::to_string(variationPart2Key) +
           ", hide_in_browser=" + Digit(hideInBrowser);
    textClause("instrument_version", instrumentVersion, false);
    textClause("instrument_version_part1", instrumentVersionPart1, false);
    textClause("instrument_version_part2", instrumentVersionPart2, false);
    sql += " WHERE key_id = " + presetKey;
    mDatabase.execute(sql, values);
    if (updateMetadata)
        SetPresetMetadata(presetKey, metadata);
}

void PresetBrowserController::LinkPresetToCharacteristics(
    const PresetDataId::CharacteristicsMap& characteristics, const std::string& presetKey,
    const CharacteristicKeyMap& characteristicKeys)
{
    mDatabase.execute("DELETE FROM Preset_Characteristics WHERE preset_key = " + presetKey);
    for (const auto& [typeName, names] : characteristics)
    {
        std::vector<std::string> pairs;
        for (const auto& name : names)
        {
            const auto found = characteristicKeys.find({name, typeName});
            if (found == characteristicKeys.end() || found->second == 0)
            {
                // Only this pair is left out: the preset keeps its other characteristics.
                WriteLog("database", ELogLevel::Error, "Condition failed  => ",
                         "Some characteristics are missing in the database", "\n",
                         "in file : ", "LinkPresetToCharacteristics", ":", 1479, "\n");
                continue;
            }
            pairs.push_back(KeyPairTupleText(presetKey, found->second));
        }
        if (!pairs.empty())
            mDatabase.execute(
                "INSERT OR IGNORE INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (" +
                JoinKeys(pairs, "), (") + ")");
    }
}

void PresetBrowserController::SetPresetProductIds(const std::string& presetKey,
                                                  const std::vector<int>& productIds)
{
    mDatabase.execute("DELETE FROM Preset_ProductIds WHERE preset_key = " + presetKey);
    if (productIds.empty())
        return;
    std::vector<std::string> pairs;
    for (int id : productIds)
        pairs.push_back(KeyPairTupleText(presetKey, id));
    mDatabase.execute("INSERT OR IGNORE INTO Preset_ProductIds (preset_key, product_id) VALUES (" +
                      JoinKeys(pairs, "), (") + ")");
}

void PresetBrowserController::SetPresetMetadata(const std::string& presetKey, const Metadata& metadata)
{
    mDatabase.execute("DELETE FROM Preset_Metadata WHERE preset_key = " + presetKey);
    if (metadata.empty())
        return;
    SqlValues values;
    for (const auto& [name, value] : metadata)
    {
        values.emplace_back(name);
        values.emplace_back(value);
    }
    InsertRows("INSERT OR REPLACE INTO Preset_Metadata (preset_key, name, value) VALUES ", presetKey + ",?,?",
               2, values);
}

void PresetBrowserController::SetFavorite(const std::vector<std::string>& presetKeys, bool favorite)
{
    if (presetKeys.empty())
        return;
    mDatabase.execute(std::string("UPDATE Preset_Id SET favorite = ") + Digit(favorite) +
                      " WHERE key_id IN ( " + JoinKeys(presetKeys, ",") + " )");
}

std::string PresetBrowserController::GetPresetKeyFromPath(const std::string& filePath)
{
    return LookupText("SELECT key_id FROM Preset_Id WHERE file_path = ?", {filePath});
}

std::string PresetBrowserController::FindPresetFilePath(const PresetDataId& presetId, bool matchFactory)
{
    if (presetId.mPlaylistPreset != 0)
        return std::string();
    std::string sql =
        "SELECT file_path FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack  WHERE pi.name = "
        "?  AND pi.instrument_key = " +
        std::to_string(presetId.mInstrumentId) + " AND p.name = ?  AND pi.hide_in_browser = 0";
    if (matchFactory)
        sql += std::string(" AND p.factory = ") + Digit(presetId.mIsFactory);
    return LookupText(sql, {presetId.mName, presetId.mPack});
}

void PresetBrowserController::RenamePresetFilePath(const std::string& oldPath, const std::string& newPath)
{
    mDatabase.execute("UPDATE Preset_Id SET file_path = ? WHERE file_path = ?", SqlValues{newPath, oldPath});
}

void PresetBrowserController::RenamePack(const std::string& oldName, const std::string& newName)
{
    mDatabase.execute("UPDATE Packs SET name=? WHERE name=?", SqlValues{newName, oldName});
}

void PresetBrowserController::DeletePackIfUnused(const std::string& name)
{
    mDatabase.execute("DELETE FROM Packs WHERE name = ? AND key_id NOT IN (SELECT pack FROM Preset_Id)",
                      SqlValues{name});
}

void PresetBrowserController::DeletePresets(const std::vector<std::string>& presetKeys, bool useTransaction)
{
    if (presetKeys.empty())
        return;
    ScopedTransaction transaction(mDatabase, useTransaction);
    mDatabase.execute("DELETE FROM `Preset_Id` WHERE key_id IN (" + JoinKeys(presetKeys, ", ") + ")");
    transaction.Commit();
}

void PresetBrowserController::DeleteUnreferencedRows(const std::string& table, const std::string& column,
                                                     const std::string& sourceTable,
                                                     const std::string& extraCondition,
                                                     const std::string& keyColumn)
{
    // A NULL in the list would make NOT IN true for no row, so it is left out.
    std::string sql = "DELETE FROM " + table + " WHERE " +
                      (keyColumn.empty() ? std::string("key_id") : keyColumn) + " NOT IN (SELECT DISTINCT " +
                      column + " FROM " + sourceTable + " WHERE " + column + " IS NOT NULL)";
    if (!extraCondition.empty())
        sql += " AND " + extraCondition;
    mDatabase.execute(sql);
}

void PresetBrowserController::PurgeUnusedCatalogueRows(bool useTransaction)
{
    struct Purge
    {
        const char* table;
        const char* keyColumn;
        const char* column;
        const char* sourceTable;
        const char* extraCondition;
    };
    // Links of deleted presets go as well (tags, playlists, featured): keys are reused, so a new preset
    // would otherwise inherit them.
    static const Purge purges[] = {
        {"Packs", "key_id", "pack", "Preset_Id", "factory = 0"},
        {"Types", "key_id", "type", "Preset_Id", ""},
        {"Types_V2", "key_id", "type_v2", "Preset_Id", ""},
        {"Subtypes_V2", "key_id", "subtype_v2", "Preset_Id", ""},
        {"Sound_designers", "key_id", "sound_designer", "Preset_Id", ""},
        {"Artists", "key_id", "artist", "Preset_Id", ""},
        {"Characteristics", "key_id", "characteristic_key", "Preset_Characteristics", ""},
        {"Characteristics_Types", "key_id", "type_key", "Characteristics", ""},
        {"Preset_Tags_V2", "tag_key", "key_id", "Tags_V2", ""},
        {"Preset_Metadata", "preset_key", "key_id", "Preset_Id", ""},
        {"Preset_Characteristics", "preset_key", "key_id", "Preset_Id", ""},
        {"Preset_ProductIds", "preset_key", "key_id", "Preset_Id", ""},
        {"Preset_Tags_V2", "preset_key", "key_id", "Preset_Id", ""},
        {"Playlist_Presets", "preset_key", "key_id", "Preset_Id", ""},
        {"Featured", "preset_key", "key_id", "Preset_Id", ""},
    };
    ScopedTransaction transaction(mDatabase, useTransaction);
    for (const auto& purge : purges)
        DeleteUnreferencedRows(purge.table, purge.column, purge.sourceTable, purge.extraCondition,
                               purge.keyColumn);
    transaction.Commit();
}

} // namespace Corvane::JuceCorvaneLib
