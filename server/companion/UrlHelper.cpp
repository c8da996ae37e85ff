#include "server/companion/UrlHelper.h"

namespace Corvane::Companion
{

namespace
{

bool IsPlainCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool IsValidSegment(std::string_view segment)
{
    if (!segment.empty() && segment.front() == ':')
        segment.remove_prefix(1);
    for (char c : segment)
    {
        if (!IsPlainCharacter(c))
            return false;
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool UrlHelper::IsValidPath(std::string_view path)
{
    return IsValidGeneric(path, IsValidSegment, '/', 0);
}

int UrlHelper::GetPort(std::string_view url)
{
    constexpr std::size_t kSearchFrom = 8; // past "https://"; "http://" and one host character
    if (url.size() <= kSearchFrom)
        return 0;
    std::size_t const colon = url.find(':', kSearchFrom);
    if (colon == std::string_view::npos || url[colon - 1] == '/')
        return 0;
    std::string_view digits = url.substr(colon + 1);
    std::size_t count = 0;
    while (count < digits.size() && IsDigit(digits[count]))
    {
        if (++count > 5)
            return 0;
    }
    if (count == 0)
        return 0;
    int port = 0;
    for (std::size_t i = 0; i < count; ++i)
        port = port * 10 + (digits[i] - '0');
    return port < 65535 ? port : 0;
}

bool UrlHelper::IsValidGeneric(std::string_view text, SegmentRule const& rule, char separator, char leading)
{
    if (text.empty())
        return true;
    if (text.front() != (leading != 0 ? leading : separator))
        return false;
    std::size_t start = 1;
    for (std::size_t sep = text.find(separator, start); sep != std::string_view::npos;
         sep = text.find(separator, start))
    {
        if (!rule(text.substr(start, sep - start)))
            return false;
        start = sep + 1;
    }
    return rule(text.substr(start));
}

} // namespace Corvane::Companion
