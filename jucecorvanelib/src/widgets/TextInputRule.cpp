#include "jucecorvanelib/src/widgets/TextInputRule.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

TextInputRule::TextInputRule(Kind kind_, std::string characters_, int maxLength_)
    : kind(kind_), characters(std::move(characters_)), maxLength(maxLength_)
{
}

namespace
{

std::vector<char32_t> CodePoints(std::string_view text)
{
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::vector<char32_t> points;
    utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(points));
    return points;
}

} // namespace

std::string TextInputRule::Filter(std::string_view input, int currentLength, int selectedLength) const
{
    const std::vector<char32_t> listed = CodePoints(characters);
    std::vector<char32_t> kept;
    for (char32_t c : CodePoints(input))
    {
        const bool isListed = std::find(listed.begin(), listed.end(), c) != listed.end();
        if (kind == Kind::Remove ? !isListed : (listed.empty() || isListed))
            kept.push_back(c);
    }
    if (maxLength > 0)
    {
        const long room = static_cast<long>(maxLength) - (static_cast<long>(currentLength) - selectedLength);
        kept.resize(static_cast<std::size_t>(std::clamp<long>(room, 0, static_cast<long>(kept.size()))));
    }
    std::string result;
    utf8::utf32to8(kept.begin(), kept.end(), std::back_inserter(result));
    return result;
}

} // namespace Corvane::JuceCorvaneLib
