#pragma once

// Helpers that the preset info viewer and the catalogue writers share: the catalogue keys of a type
// and of a sub-type within its type, the type a sub-type belongs to in the taxonomy, and trimming.

#include <locale>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class Database;

namespace PresetBrowserUtils
{
// The key of the type in Types_V2, or an empty text.
void GetTypeKey(std::string& key, Database& catalogue, const std::string& typeName);
// The key of the sub-type within that type, or an empty text (also for a type the catalogue lacks).
void GetSubtypeKey(std::string& key, Database& catalogue, const std::string& subtypeName,
                   const std::string& typeName);
} // namespace PresetBrowserUtils

// The first type of the instrument's type table whose sub-types hold the name (exact).
std::optional<std::string> FindTypeOfSubtype(int instrumentId, const std::string& subtypeName);

// Removes leading and trailing white space below 0x80, so multi-byte characters stay whole.
void TrimWhitespace(std::string& text, const std::locale& locale);

} // namespace Corvane::JuceCorvaneLib
