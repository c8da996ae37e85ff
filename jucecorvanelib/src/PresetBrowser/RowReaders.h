#pragma once

// The row readers shared by the catalogue's statements: one text, a list of texts, one unsigned number,
// the menu tags, a set of texts, and the maps from names to keys that the key cache is loaded into.
// Each takes as user data a small record whose first member points at its target; a row narrower
// than the columns a reader takes is left alone.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

template <class Target> struct RowTarget
{
    Target* target;
};

struct TextListTarget
{
    std::vector<std::string>* texts;
    int* limit; // negative: the first row's column count
};

// A tag as the tag menus show it.
struct MenuTag
{
    std::string name;
    std::string displayName;
    std::string color;
};

using PackKeyMap = std::map<std::pair<std::string, bool>, int>;                  // (name, factory)
using NameKeyMap = std::map<std::string, int>;                                   // name
using SubtypeKeyMap = std::map<std::pair<std::string, int>, int>;                // (name, type key)
using CharacteristicKeyMap = std::map<std::pair<std::string, std::string>, int>; // (name, type name)

// Column conversions: a key or number must begin with a number (else the conversion throws and the
// statement ends with code 1); a flag is true only for the text "1".
int ColumnToInt(const char* text);
unsigned long ColumnToUnsigned(const char* text);
bool ColumnToFlag(const char* text);

// RowTarget<std::string>: a row of exactly one column assigns its text.
int SingleTextRowReader(void* userData, int columnCount, char** columns, char** names);
// TextListTarget: appends the non-null columns below the limit.
int TextListRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<unsigned long>: a row of exactly one column sets the number.
int UnsignedRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<std::vector<MenuTag>>: name, display name, color.
int MenuTagRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<std::set<std::string>>: column 0.
int TextSetRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<PackKeyMap>: name, factory, key.
int PackKeyRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<NameKeyMap>: name, key.
int NameKeyRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<SubtypeKeyMap>: name, type key, key.
int SubtypeKeyRowReader(void* userData, int columnCount, char** columns, char** names);
// RowTarget<CharacteristicKeyMap>: characteristic name, type name, key.
int CharacteristicKeyRowReader(void* userData, int columnCount, char** columns, char** names);

} // namespace Corvane::JuceCorvaneLib
