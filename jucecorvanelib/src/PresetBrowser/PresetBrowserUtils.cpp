#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"

#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"
#include "jucecorvanelib/src/PresetBrowser/Database.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"

namespace Corvane::JuceCorvaneLib
{
namespace PresetBrowserUtils
{

void GetTypeKey(std::string& key, Database& catalogue, const std::string& typeName)
{
    key.clear();
    if (typeName.empty())
        return;
    RowTarget<std::string> target{&key};
    catalogue.execute("SELECT key_id FROM Types_V2 WHERE name = ?", SqlValues{typeName}, &SingleTextRowReader,
                      &target);
}

void GetSubtypeKey(std::string& key, Database& catalogue, const std::string& subtypeName,
                   const std::string& typeName)
{
    key.clear();
    std::string typeKey;
    GetTypeKey(typeKey, catalogue, typeName);
    if (subtypeName.empty() || typeKey.empty())
        return;
    RowTarget<std::string> target{&key};
    catalogue.execute("SELECT key_id FROM Subtypes_V2 WHERE name = ? AND type_key = " + typeKey,
                      SqlValues{subtypeName}, &SingleTextRowReader, &target);
}

} // namespace PresetBrowserUtils

std::optional<std::string> FindTypeOfSubtype(int instrumentId, const std::string& subtypeName)
{
    for (const auto& [type, subtypes] : GetTypeTableFor(static_cast<std::uint32_t>(instrumentId)))
        for (const auto& subtype : subtypes)
            if (subtype == subtypeName)
                return type;
    return std::nullopt;
}

void TrimWhitespace(std::string& text, const std::locale& locale)
{
    const auto& facet = std::use_facet<std::ctype<char>>(locale);
    const auto isTrimmed = [&facet](char c)
    { return static_cast<unsigned char>(c) < 0x80 && facet.is(std::ctype_base::space, c); };
    while (!text.empty() && isTrimmed(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isTrimmed(text[start]))
        ++start;
    text.erase(0, start);
}

} // namespace Corvane::JuceCorvaneLib
