#pragma once

// Builders of the fragments from which the preset listings are assembled: the sort order, the
// search-match column, the heads of the two listing statements and the joining of filter conditions.
// They touch no database; a search text is never written into the SQL but bound to its placeholders.

#include "jucecorvanelib/src/PresetBrowser/Database.h"

#include <sstream>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The column a sort term orders by; any other value gives no term.
using SortKind = int;
inline constexpr SortKind kSortByName = 1;
inline constexpr SortKind kSortByType = 2;
inline constexpr SortKind kSortBySoundDesigner = 3;
inline constexpr SortKind kSortByInstrument = 4;
inline constexpr SortKind kSortByPack = 5;
inline constexpr SortKind kSortByFeatured = 6;

// The term of one sort kind followed by " ASC " or " DESC "; empty for an unknown kind.
std::string BuildSortTerm(int kind, bool descending);

// The complete ORDER BY clause (beginning with a blank), or an empty text when the primary kind gives
// no term.
std::string BuildOrderByClause(bool favoritesFirst, bool featuredFirst, int primarySort,
                               bool primaryDescending, int secondarySort, bool secondaryDescending,
                               bool searchFirst);

// The select column search_found (1 where the name matched, 2 where only the comment did), with two
// placeholders; appends their values, the lower-cased search text between %, to `values`. Empty (and
// nothing appended) for an empty search text. Its values come first: the head opens the statement.
std::string BuildSearchFoundColumn(const std::string& searchText, SqlValues& values);

// "SELECT DISTINCT(pi.key_id)," + the 26 result columns + the search column + " FROM Preset_Id pi ".
std::string BuildPresetSelectHead(const std::string& searchText, SqlValues& values);
// The instrument and part keys of the matching presets, with the search column.
std::string BuildInstrumentSelectHead(const std::string& searchText, SqlValues& values);

// " WHERE " before the first non-empty condition, " AND " before the others.
void AppendCondition(std::ostringstream& conditions, const std::string& condition);

} // namespace Corvane::JuceCorvaneLib
