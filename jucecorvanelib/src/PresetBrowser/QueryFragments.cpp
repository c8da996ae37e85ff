#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"

#include "jucecorvanelib/src/PresetBrowser/CatalogueSchema.h"

#include <cctype>

namespace Corvane::JuceCorvaneLib
{

std::string BuildSortTerm(int kind, bool descending)
{
    const std::string direction = descending ? " DESC " : " ASC ";
    switch (kind)
    {
    case kSortByName:
        return "LOWER(pi.name)" + direction;
    case kSortByType:
        return "LOWER(t.name)" + direction + ", LOWER(st.name)" + direction;
    case kSortBySoundDesigner:
        return "LOWER(sd.name)" + direction;
    case kSortByInstrument:
        return "(CASE WHEN pi.instrument_key_part1 != 0 THEN LOWER(v1.name) ELSE (CASE WHEN "
               "pi.instrument_key_part2 != 0 THEN LOWER(v2.name) ELSE LOWER(i.name) END) END)" +
               direction;
    case kSortByPack:
        // Every preset of the instrument host's factory set sorts as one pack.
        return std::string("(CASE WHEN pi.varnexa_factory > 0 THEN LOWER('") + "Varnexa Factory" +
               "') ELSE LOWER(p.name) END)" + direction;
    case kSortByFeatured:
        return "f.featured_idx DESC, LOWER(pi.name)" + direction;
    default:
        return std::string();
    }
}

std::string BuildOrderByClause(bool favoritesFirst, bool featuredFirst, int primarySort,
                               bool primaryDescending, int secondarySort, bool secondaryDescending,
                               bool searchFirst)
{
    const auto kindOf = [featuredFirst](int kind)
    { return featuredFirst && kind == kSortByName ? kSortByFeatured : kind; };
    const std::string primary = BuildSortTerm(kindOf(primarySort), primaryDescending);
    if (primary.empty())
        return std::string();
    const std::string secondary = BuildSortTerm(kindOf(secondarySort), secondaryDescending);
    if (secondary.empty())
        return " ORDER BY " + primary;
    std::string clause = " ORDER BY is_allowed.value DESC, ";
    if (searchFirst)
        clause += " cast(search_found as text) ASC, ";
    if (favoritesFirst)
        clause += " favorite DESC, ";
    return clause + primary + ", " + secondary;
}

std::string BuildSearchFoundColumn(const std::string& searchText, SqlValues& values)
{
    if (searchText.empty())
        return std::string();
    std::string pattern = "%" + searchText + "%";
    for (char& c : pattern)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    values.emplace_back(pattern);
    values.emplace_back(pattern);
    return ", CASE WHEN LOWER(pi.name) LIKE ? THEN 1 WHEN LOWER(pi.comment) LIKE ? THEN 2 END search_found ";
}

std::string BuildPresetSelectHead(const std::string& searchText, SqlValues& values)
{
    return SqlSelectDistinctPresetColumns + BuildSearchFoundColumn(searchText, values) + SqlFromPresetId;
}

std::string BuildInstrumentSelectHead(const std::string& searchText, SqlValues& values)
{
    return SqlSelectInstrumentKeyParts + BuildSearchFoundColumn(searchText, values) + SqlFromPresetId;
}

void AppendCondition(std::ostringstream& conditions, const std::string& condition)
{
    if (condition.empty())
        return;
    // A stream in a failed state reports no position: it counts as not empty.
    conditions << (conditions.tellp() == std::streampos(0) ? " WHERE " : " AND ") << condition;
}

} // namespace Corvane::JuceCorvaneLib
