// The query side of the browser controller: the filter state turned into one listing query, the fixed
// listings, the category-name query and the filter predicates. Every name is bound; the logged
// statements show placeholders.

#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"
#include "logging/Log.h"

#include <cctype>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{
BoundText Plain(std::string text)
{
    return BoundText{std::move(text), {}};
}

BoundText Bound(std::string text, std::string value)
{
    return BoundText{std::move(text), SqlValues{std::move(value)}};
}

BoundText FactoryCondition(int factorySelector)
{
    if (factorySelector == 2)
        return BoundText();
    return Plain(std::string(" p.factory = ") + (factorySelector == 1 ? "0" : "1"));
}

BoundText ModeCondition(int presetMode)
{
    return presetMode == 2 ? BoundText() : Plain("  pi.mode =" + std::to_string(presetMode));
}

std::vector<PresetDataId> RunIdQuery(Database& database, const BoundText& count, const BoundText& query,
                                     const char* logPrefix)
{
    unsigned long rows = 0;
    RowTarget<unsigned long> countTarget{&rows};
    database.execute(count.text, count.values, &UnsignedRowReader, &countTarget);
    std::vector<PresetDataId> ids;
    ids.reserve(rows);
    WriteLog("database", ELogLevel::Debug, logPrefix, query.text);
    database.execute(query.text, query.values, &ReadPresetIdRow, &ids);
    return ids;
}
} // namespace

std::pair<BoundText, BoundText>
PresetBrowserController::BuildInstrumentScope(const std::vector<std::string>& keys, bool)
{
    BoundText condition{"pi.instrument_key IN (", {}};
    for (const auto& key : keys)
    {
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos)
            continue;
        condition.text += condition.values.empty() ? "?" : ", ?";
        condition.values.emplace_back(static_cast<std::int64_t>(std::strtoll(key.c_str(), nullptr, 10)));
    }
    condition.text += ")";
    return {BoundText(), condition};
}

BoundText PresetBrowserController::GetExtraCondition(bool)
{
    return BoundText();
}

BoundText PresetBrowserController::GetBaseCondition()
{
    return BoundText();
}

void PresetBrowserController::AppendCustomFilters(ConditionStream&, BoundText&, BoundText&) {}

void PresetBrowserController::OnFilterConditionChanged()
{
    ++filterConditionChanges;
}

void PresetBrowserController::UpdateInstrumentAvailability(const std::set<InstrumentTriple>& instruments)
{
    instrumentAvailability = instruments;
}

void PresetBrowserController::SelectRow(int row)
{
    selectedRow = row;
}

bool PresetBrowserController::GetSelectionFlag()
{
    return false;
}

void PresetBrowserController::RefreshFilterPanels(bool)
{
    ++filterPanelRefreshes;
}

void PresetBrowserController::BuildFilterClauses(const std::string& search, ConditionStream& conditions,
                                                 FilterClauses& clauses, bool skipPanels)
{
    clauses.search = BoundText();
    if (!skipPanels)
    {
        characteristicsFilter.AppendSelectionCondition(" AND ", clauses.characteristics, clauses.joins);
        packsInUse->AppendSelectionCondition(" OR ", clauses.packs, clauses.joins);
        typesFilter.AppendSelectionCondition(" OR ", clauses.types, clauses.joins);
        variationsFilter.AppendSelectionCondition(" OR ", clauses.variations, clauses.joins);
        artistsFilter.AppendSelectionCondition(" OR ", clauses.artists, clauses.joins);
        soundDesignersFilter.AppendSelectionCondition(" OR ", clauses.designers, clauses.joins);
    }
    else
        clauses.types = BoundText();
    std::tie(clauses.prefix, clauses.instrument) = BuildInstrumentScope(instrumentKeys, true);
    clauses.joins += SqlJoinIsAllowed;
    if (!search.empty())
        clauses.search = Plain(" search_found ");
    if (!metadataCondition.empty())
    {
        clauses.joins += SqlJoinMetadata;
        if (!clauses.search.empty())
            clauses.search.text += " AND ";
        clauses.search.text += " " + metadataCondition;
    }
    conditions.Append(GetExtraCondition(skipPanels));
    if (!skipPanels)
    {
        if (browse.browseMode == 3)
            conditions.Append(Plain(" (p.factory = 0) "));
        else if (browse.browseMode == 2)
            conditions.Append(Bound(" (tags.name = ?) ", currentTagName));
        else if (browse.browseMode == 1)
            conditions.Append(Plain(" (pi.favorite = 1) "));
    }
    conditions.Append(GetBaseCondition());
    if (variationFilter)
        conditions.Append(Plain("pi.instrument_variation_key_id = " + std::to_string(*variationFilter)));
    if (!skipPanels && browse.browseMode == 2)
        clauses.joins += SqlJoinTags;
    AppendCustomFilters(conditions, clauses.types, clauses.variations);
}

PresetBrowserController::FilterQueries PresetBrowserController::BuildFilterQueries()
{
    ConditionStream base;
    FilterClauses clauses;
    BuildFilterClauses(searchText, base, clauses, false);
    const std::string joins =
        SqlPresetJoinsPrefix + std::to_string(currentInstrumentKey) + " " + clauses.joins;
    FilterQueries queries;

    ConditionStream listing = base;
    for (const BoundText* condition :
         {&clauses.packs, &clauses.types, &clauses.characteristics, &clauses.instrument, &clauses.variations,
          &clauses.artists, &clauses.designers, &clauses.search})
        listing.Append(*condition);
    if (!browse.singleResult && characteristicsFilter.mMatchAll && !characteristicsFilter.mSelected.empty())
        listing.AppendRaw(" GROUP BY pi.key_id HAVING COUNT(pi.key_id) = " +
                          std::to_string(characteristicsFilter.mSelected.size()) + " ");
    queries.condition = listing.Get();
    queries.listing = clauses.prefix;
    queries.listing.text += BuildPresetSelectHead(searchText, queries.listing.values) + joins;
    queries.listing += listing.Get();
    queries.listing.text +=
        BuildOrderByClause(browse.favoritesFirst, browse.featuredFirst, static_cast<int>(browse.primarySort),
                           browse.primaryDescending, static_cast<int>(browse.secondarySort),
                           browse.secondaryDescending, !searchText.empty());
    if (browse.singleResult)
        queries.listing.text += " LIMIT 1 ";

    // The availability of instruments leaves the instrument, artist and designer tests out.
    ConditionStream available = base;
    for (const BoundText* condition :
         {&clauses.packs, &clauses.types, &clauses.characteristics, &clauses.variations, &clauses.search})
        available.Append(*condition);
    queries.availability = clauses.prefix;
    queries.availability.text += BuildInstrumentSelectHead(searchText, queries.availability.values) + joins;
    queries.availability += available.Get();
    return queries;
}

void PresetBrowserController::filterPresetList(bool apply, bool)
{
    if (refreshing)
        return;
    refreshing = true;
    // No store view exists in this library, so the browse record is never overridden for one.
    if (apply)
    {
        CTiming timing("Time to filterPresetList", static_cast<int>(ELogLevel::Info));
        const FilterQueries queries = BuildFilterQueries();
        WriteLog("database", ELogLevel::Debug, "[Filter Query] ", queries.listing.text);
        results.clear();
        currentRow = -1;
        notAllowedPaths.clear();
        mDatabase.execute(queries.listing.text, queries.listing.values, &ReadPresetListRow, this);
        if (sortAfterLoad)
            ShuffleResults(static_cast<int>(browse.browseMode));
        if (!browse.singleResult)
        {
            lastFilterCondition = queries.condition;
            OnFilterConditionChanged();
            std::set<InstrumentTriple> triples;
            mDatabase.execute(queries.availability.text, queries.availability.values, &ReadKeyTripleRow,
                              &triples);
            UpdateInstrumentAvailability(triples);
        }
    }
    refreshing = false;
}

std::vector<PresetDataId> PresetBrowserController::GetPresets(int presetMode,
                                                              std::optional<std::uint32_t> instrumentKey)
{
    BoundText prefix;
    BoundText instrumentCondition;
    if (!instrumentKey)
        instrumentCondition = BuildInstrumentScope(instrumentKeys, true).second;
    else if (InstrumentRegistry::IsMultiPart(*instrumentKey))
        std::tie(prefix, instrumentCondition) = BuildInstrumentScope(instrumentKeys, true);
    else
        instrumentCondition = Plain(" pi.instrument_key =" + std::to_string(*instrumentKey));

    ConditionStream conditions;
    conditions.Append(ModeCondition(presetMode));
    if (variationFilter)
        conditions.Append(Plain(" pi.instrument_variation_key_id = " + std::to_string(*variationFilter)));
    conditions.Append(Plain(metadataCondition));
    conditions.Append(Plain(" (pi.hide_in_browser = 0) "));
    conditions.Append(instrumentCondition);
    conditions.Append(GetBaseCondition());
    const std::string metadataJoin = metadataCondition.empty() ? std::string() : SqlJoinMetadata;

    BoundText query = prefix;
    query.text += SqlPresetInfoQuery + SqlJoinIsAllowed + metadataJoin;
    query += conditions.Get();
    query.text += BuildOrderByClause(browse.favoritesFirst, false, static_cast<int>(browse.primarySort),
                                     browse.primaryDescending, static_cast<int>(browse.secondarySort),
                                     browse.secondaryDescending, false);
    BoundText count = prefix;
    count.text +=
        std::string("SELECT COUNT(pi.key_id) ") + SqlFromPresetId + metadataJoin + SqlPresetInfoJoins;
    count += conditions.Get();
    return RunIdQuery(mDatabase, count, query, "[GetPresets] ");
}

std::vector<PresetDataId> PresetBrowserController::GetPresetsByTypesAndPacks(
    int presetMode, const std::string& packName, int factorySelector, const std::string& typeName,
    std::optional<std::uint32_t> instrumentKey, const std::string& subtypeName,
    const std::vector<std::string>& characteristics, bool useInstrumentScope, bool scopeFlag)
{
    BoundText prefix;
    BoundText instrumentCondition;
    if (!instrumentKey)
        instrumentCondition = BuildInstrumentScope(instrumentKeys, scopeFlag).second;
    else if (useInstrumentScope && InstrumentRegistry::IsMultiPart(*instrumentKey))
        std::tie(prefix, instrumentCondition) = BuildInstrumentScope(instrumentKeys, scopeFlag);
    else
        instrumentCondition = Plain(" pi.instrument_key =" + std::to_string(*instrumentKey));

    ConditionStream conditions;
    if (!packName.empty())
        conditions.Append(Bound(" p.name = ?", packName));
    conditions.Append(FactoryCondition(factorySelector));
    if (!typeName.empty())
        conditions.Append(Bound("t.name = ? ", typeName));
    if (!subtypeName.empty())
        conditions.Append(Bound("st.name = ? ", subtypeName));
    if (!characteristics.empty())
    {
        BoundText names{"c.name IN (", {}};
        for (const auto& name : characteristics)
        {
            names.text += names.values.empty() ? "?" : ", ?";
            names.values.emplace_back(name);
        }
        names.text += ")";
        conditions.Append(names);
    }
    conditions.Append(ModeCondition(presetMode));
    if (variationFilter)
        conditions.Append(Plain(" pi.instrument_variation_key_id = " + std::to_string(*variationFilter)));
    conditions.Append(Plain(" pi.hide_in_browser=0 "));
    conditions.Append(Plain(metadataCondition));
    conditions.Append(instrumentCondition);
    conditions.Append(GetBaseCondition());
    // Grouped by the preset's key: two presets of one name in different packs stay two results.
    if (!characteristics.empty())
        conditions.AppendRaw(" GROUP BY pi.key_id HAVING nbCharacs = " +
                             std::to_string(characteristics.size()));

    BoundText tail{characteristics.empty() ? std::string() : ", COUNT(DISTINCT c.name) AS nbCharacs ", {}};
    tail.text += std::string(SqlFromPresetId) + SqlPresetInfoJoins + SqlJoinIsAllowed +
                 (metadataCondition.empty() ? "" : SqlJoinMetadata) +
                 (characteristics.empty() ? "" : SqlJoinCharacteristics);
    tail += conditions.Get();

    BoundText query = prefix;
    query.text += SqlPresetInfoColumns;
    query += tail;
    query.text += BuildOrderByClause(browse.favoritesFirst, false, static_cast<int>(browse.primarySort),
                                     browse.primaryDescending, static_cast<int>(browse.secondarySort),
                                     browse.secondaryDescending, false);
    BoundText count = prefix;
    count.text += "SELECT COUNT(pi.key_id) ";
    count += tail;
    return RunIdQuery(mDatabase, count, query, "[GetPresetsByTypesAndPacks] ");
}

std::vector<std::string> PresetBrowserController::GetTypeNames(int presetMode, const std::string& packName,
                                                               int factorySelector,
                                                               std::optional<std::uint32_t> instrumentKey)
{
    ConditionStream conditions;
    if (!packName.empty())
        conditions.Append(Bound(" p.name = ?", packName));
    conditions.Append(FactoryCondition(factorySelector));
    conditions.Append(ModeCondition(presetMode));
    if (instrumentKey)
        conditions.Append(Plain(" pi.instrument_key =" + std::to_string(*instrumentKey)));
    if (variationFilter)
        conditions.Append(Plain(" pi.instrument_variation_key_id = " + std::to_string(*variationFilter)));
    conditions.Append(Plain(" (pi.hide_in_browser = 0) "));
    conditions.Append(Plain(metadataCondition));
    BoundText query{
        "SELECT DISTINCT(t.name) FROM Types_V2 t INNER JOIN Preset_Id pi ON pi.type_v2 = t.key_id "
        "INNER JOIN Packs p ON pi.pack = p.key_id ",
        {}};
    if (instrumentKey)
        query.text += " INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
    if (!metadataCondition.empty())
        query.text += SqlJoinMetadata;
    query += conditions.Get();
    query.text += " ORDER BY LOWER(t.name) ASC";
    std::vector<std::string> names;
    int limit = -1;
    TextListTarget target{&names, &limit};
    mDatabase.execute(query.text, query.values, &TextListRowReader, &target);
    return names;
}

BoundText PresetBrowserController::BuildCategoryNamesQuery(const std::string& likePattern,
                                                           const std::string& tableName,
                                                           const std::string& keyColumn)
{
    BoundText query{"SELECT DISTINCT(t.name) FROM " + tableName + " t ", {}};
    if (tableName == "Characteristics")
        query.text += "INNER JOIN Preset_Characteristics pc ON pc." + keyColumn +
                      " = t.key_id LEFT  JOIN Preset_Id pi ON pi.key_id = pc.preset_key ";
    else
        query.text += "LEFT JOIN Preset_Id pi ON pi." + keyColumn + " = t.key_id ";
    query.text += "WHERE pi.hide_in_browser = 0 ";
    const auto modeOf = [](std::uint32_t key) { return InstrumentRegistry::GetBrowserKind(key); };
    if (instrumentKeyValues.size() == 1)
    {
        const std::uint32_t key = instrumentKeyValues.front();
        query.text += " AND pi.instrument_key = " + std::to_string(key);
        if (modeOf(key) == 0)
            query.text += " AND pi.mode = 0 ";
        else if (modeOf(key) == 1)
            query.text += " AND pi.mode = 1 ";
    }
    else if (instrumentKeyValues.empty())
        query.text += " AND 0 "; // no browsed instrument: no names
    else
    {
        std::string kind0, kind1, other;
        for (const std::uint32_t key : instrumentKeyValues)
        {
            std::string& list = modeOf(key) == 0 ? kind0 : modeOf(key) == 1 ? kind1 : other;
            list += (list.empty() ? "" : ",") + std::to_string(key);
        }
        std::vector<std::string> parts;
        if (!other.empty())
            parts.push_back("pi.instrument_key IN (" + other + ") ");
        if (!kind1.empty())
            parts.push_back("(pi.mode=1 AND pi.instrument_key IN (" + kind1 + ") )");
        if (!kind0.empty())
            parts.push_back("(pi.mode=0 AND pi.instrument_key IN (" + kind0 + ") )");
        query.text += " AND (";
        for (std::size_t i = 0; i < parts.size(); ++i)
            query.text += (i == 0 ? "" : " OR ") + parts[i];
        query.text += ") ";
    }
    if (variationFilter)
        query.text += " AND pi.instrument_variation_key_id = " + std::to_string(*variationFilter);
    query.text += " AND LOWER(t.name) LIKE ?";
    query.values.emplace_back(likePattern);
    return query;
}

bool PresetBrowserController::HasActiveFiltersExceptTypes()
{
    return !packsFilter.mSelected.empty() || !packsInUse->mSelected.empty() ||
           !characteristicsFilter.mSelected.empty() || !variationsFilter.mSelected.empty() ||
           !artistsFilter.mSelected.empty() || !soundDesignersFilter.mSelected.empty() || !searchText.empty();
}

bool PresetBrowserController::HasActiveFilters()
{
    return typesFilter.mSelected.size() >= 2 || HasActiveFiltersExceptTypes();
}

std::string PresetBrowserController::BuildLikePattern(const std::string& text)
{
    std::string lower;
    lower.reserve(text.size() + 2);
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "%" + lower + "%";
}

void PresetBrowserController::SetSearchText(const std::string& text)
{
    searchText = text;
}

} // namespace Corvane::JuceCorvaneLib
