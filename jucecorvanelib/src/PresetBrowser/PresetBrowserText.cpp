#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"

// The helpers of PresetBrowserUtils.h that need no catalogue: preset files use them too.

namespace Corvane::JuceCorvaneLib
{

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
