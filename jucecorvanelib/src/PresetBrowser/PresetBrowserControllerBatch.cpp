// The controller's batch inserts (one multi-row INSERT OR IGNORE per table for the values a scan or an
// import collected) and the key cache read back in one pass.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "logging/Log.h"

#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{
template <class Names> SqlValues NameValues(const Names& names)
{
    return SqlValues(names.begin(), names.end());
}

} // namespace

template <class Names>
void PresetBrowserController::AddCharacteristicsOf(const std::map<std::string, Names>& characteristics)
{
    std::size_t total = 0;
    for (const auto& entry : characteristics)
        total += entry.second.size();
    if (total == 0)
        return;
    SqlValues values;
    values.reserve(total * 2);
    for (const auto& [typeName, names] : characteristics)
    {
        if (names.empty())
            continue;
        std::string typeKey = GetCharacteristicTypeKey(typeName);
        if (typeKey.empty())
        {
            mDatabase.execute("INSERT OR IGNORE INTO Characteristics_Types (name) VALUES (?)",
                              SqlValues{typeName});
            typeKey = GetCharacteristicTypeKey(typeName);
        }
        if (typeKey.empty())
            continue;
        const std::int64_t key = std::atoll(typeKey.c_str());
        for (const auto& name : names)
        {
            values.emplace_back(name);
            values.emplace_back(key);
        }
    }
    InsertRows("INSERT OR IGNORE INTO Characteristics (name, type_key) VALUES ", "?,?", 2, values);
}

void PresetBrowserController::AddPacks(const std::set<std::pair<std::string, bool>>& packs)
{
    SqlValues values;
    for (const auto& [name, factory] : packs)
    {
        values.emplace_back(name);
        values.emplace_back(std::int64_t{factory ? 1 : 0});
    }
    InsertRows("INSERT OR IGNORE INTO Packs (name,factory) VALUES ", "?,?", 2, values);
}

void PresetBrowserController::AddSoundDesigners(const std::set<std::string>& names)
{
    InsertRows("INSERT OR IGNORE INTO Sound_Designers (name) VALUES ", "?", 1, NameValues(names));
}

void PresetBrowserController::AddArtists(std::set<std::string>& names)
{
    names.erase(std::string());
    InsertRows("INSERT OR IGNORE INTO Artists (name) VALUES ", "?", 1, NameValues(names));
}

void PresetBrowserController::AddInstruments(const std::set<int>& instrumentIds)
{
    SqlValues values;
    for (int id : instrumentIds)
    {
        const auto registryId = static_cast<std::uint32_t>(id);
        values.emplace_back(std::int64_t{id});
        values.emplace_back(InstrumentRegistry::GetName(registryId));
        values.emplace_back(InstrumentRegistry::GetDisplayName(registryId));
        values.emplace_back(std::to_string(InstrumentRegistry::GetVersion(registryId)));
        values.emplace_back(std::int64_t{InstrumentRegistry::GetCategoryId(registryId)});
    }
    InsertRows("INSERT OR IGNORE INTO Instruments (key_id, name, display_name, version, category_id) VALUES ",
               "?,?,?,?,?", 5, values);
    for (int id : instrumentIds)
    {
        const auto registryId = static_cast<std::uint32_t>(id);
        if (!InstrumentRegistry::HasInstrument(registryId))
        {
            WriteLog("database", ELogLevel::Error, "Instrument info not found for instrument id ", id, ".");
            continue;
        }
        const auto variations = InstrumentRegistry::GetVariationInfo(registryId);
        const std::size_t parts = variations ? variations->mVariationNames.size() : 0;
        if (parts == 0)
            GetOrAddVariation(0, id, true);
        for (std::size_t part = 0; part < parts; ++part)
            GetOrAddVariation(static_cast<int>(part), id, true);
    }
}

void PresetBrowserController::AddTypes(const std::set<std::string>& names)
{
    InsertRows("INSERT OR IGNORE INTO Types_V2 (name) VALUES ", "?", 1, NameValues(names));
}

void PresetBrowserController::AddTypesV1(const std::set<std::string>& names)
{
    InsertRows("INSERT OR IGNORE INTO Types (name) VALUES ", "?", 1, NameValues(names));
}

void PresetBrowserController::AddSubtypes(const std::set<std::pair<std::string, std::string>>& subtypes)
{
    SqlValues values;
    // Each type is looked up once: nothing is written between the lookups.
    std::map<std::string, std::string> typeKeys;
    for (const auto& [name, typeName] : subtypes)
    {
        auto found = typeKeys.find(typeName);
        if (found == typeKeys.end())
        {
            found = typeKeys.emplace(typeName, std::string()).first;
            PresetBrowserUtils::GetTypeKey(found->second, mDatabase, typeName);
        }
        if (found->second.empty())
            continue;
        values.emplace_back(name);
        values.emplace_back(std::int64_t{std::atoll(found->second.c_str())});
    }
    InsertRows("INSERT OR IGNORE INTO Subtypes_V2 (name,type_key) VALUES ", "?,?", 2, values);
}

std::string PresetBrowserController::GetCharacteristicTypeKey(const std::string& typeName)
{
    if (typeName.empty())
        return std::string();
    return LookupText("SELECT key_id FROM Characteristics_Types WHERE name = ?", {typeName});
}

void PresetBrowserController::AddCharacteristics(
    const std::map<std::string, std::vector<std::string>>& characteristics)
{
    AddCharacteristicsOf(characteristics);
}

void PresetBrowserController::AddCharacteristics(
    const std::map<std::string, std::set<std::string>>& characteristics)
{
    AddCharacteristicsOf(characteristics);
}

CatalogueKeyCache PresetBrowserController::LoadCatalogueKeys()
{
    CatalogueKeyCache cache;
    RowTarget<PackKeyMap> packs{&cache.packs};
    mDatabase.execute("SELECT name, factory, key_id FROM Packs", &PackKeyRowReader, &packs);
    const std::pair<const char*, NameKeyMap*> names[] = {
        {"SELECT name, key_id FROM Sound_Designers", &cache.soundDesigners},
        {"SELECT name, key_id FROM Artists", &cache.artists},
        {"SELECT name, key_id FROM Types_V2", &cache.types},
        {"SELECT name, key_id FROM Types", &cache.typesV1},
    };
    for (const auto& [sql, map] : names)
    {
        RowTarget<NameKeyMap> target{map};
        mDatabase.execute(sql, &NameKeyRowReader, &target);
    }
    RowTarget<SubtypeKeyMap> subtypes{&cache.subtypes};
    mDatabase.execute("SELECT name, type_key, key_id FROM Subtypes_V2", &SubtypeKeyRowReader, &subtypes);
    cache.characteristics = LoadCharacteristicKeys();
    return cache;
}

CharacteristicKeyMap PresetBrowserController::LoadCharacteristicKeys()
{
    CharacteristicKeyMap keys;
    RowTarget<CharacteristicKeyMap> target{&keys};
    mDatabase.execute(
        "SELECT c.name, ct.name, c.key_id FROM Characteristics c INNER JOIN Characteristics_Types ct "
        "ON ct.key_id = c.type_key",
        &CharacteristicKeyRowReader, &target);
    return keys;
}

} // namespace Corvane::JuceCorvaneLib
