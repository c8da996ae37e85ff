#include "basictools/stlutils/StringUtils.h"

#include "logging/Log.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

namespace Corvane::stlutils
{

namespace
{
template <class Part>
void splitImpl(std::string_view text, std::vector<Part>& parts, std::string_view separator, bool whole,
               std::size_t maxParts)
{
    if (whole)
    {
        std::size_t start = 0;
        if (!separator.empty() && text.substr(0, separator.size()) == separator)
            start = separator.size();
        std::size_t count = 0;
        while (count < maxParts)
        {
            const std::size_t found =
                separator.empty() ? std::string_view::npos : text.find(separator, start);
            if (found == std::string_view::npos)
            {
                parts.emplace_back(text.substr(start));
                return;
            }
            parts.emplace_back(text.substr(start, found - start));
            ++count;
            start = found + separator.size();
        }
        return;
    }

    if (text.empty() || maxParts == 0)
        return;
    if (separator.empty())
    {
        parts.emplace_back(text);
        return;
    }
    std::size_t count = 0;
    std::size_t pos = 0;
    while (count < maxParts)
    {
        pos = text.find_first_not_of(separator, pos);
        if (pos == std::string_view::npos)
            return;
        const std::size_t end = text.find_first_of(separator, pos);
        parts.emplace_back(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        ++count;
        if (end == std::string_view::npos)
            return;
        pos = end;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

long long digitRunValue(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    const std::string digits(text.substr(from, end - from));
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE)
    {
        WriteLog("common", ELogLevel::Error, "Conversion from string to Long Long Int reached out of range.");
        return LLONG_MAX;
    }
    return value;
}
} // namespace

void split(std::string_view text, std::vector<std::string>& parts, std::string_view separator, bool whole,
           std::size_t maxParts)
{
    splitImpl(text, parts, separator, whole, maxParts);
}

void split_view(std::string_view text, std::vector<std::string_view>& parts, std::string_view separator,
                bool whole, std::size_t maxParts)
{
    splitImpl(text, parts, separator, whole, maxParts);
}

bool replace_all_v2(std::string& text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return false;
    bool replaced = false;
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos)
    {
        text.replace(pos, what.size(), with);
        pos += with.size();
        replaced = true;
    }
    return replaced;
}

std::string replace_all(std::string text, std::string_view what, std::string_view with, bool& replaced)
{
    replaced = false;
    replaced = replace_all_v2(text, what, with);
    return text;
}

namespace detail
{
std::string stream_text(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace detail

std::string trim(std::string_view text, std::string_view characters)
{
    if (characters.empty())
        return std::string(text);
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(first, last - first + 1));
}

bool is_number(std::string_view text)
{
    std::istringstream in{std::string(text)};
    in >> std::noskipws;
    float value = 0.0f;
    in >> value;
    return in.eof() && !in.fail() && !in.bad();
}

bool starts_with_no_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool natural_less(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return a.size() < b.size();
    for (std::size_t i = 0;; ++i)
    {
        if (i >= a.size() || i >= b.size())
            return a.size() < b.size();
        const char ca = a[i];
        const char cb = b[i];
        if (lower(ca) != lower(cb))
        {
            if (!isDigit(ca))
                return lower(ca) < lower(cb);
        }
        else if (!isDigit(ca))
        {
            continue;
        }
        // Numeric comparison from position i.
        if (!isDigit(cb))
            return lower(ca) < lower(cb);
        const long long va = digitRunValue(a, i);
        const long long vb = digitRunValue(b, i);
        if (va != vb)
            return va < vb;
        return ca < cb;
    }
}

std::string random_hex_string(std::string pattern)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device device("/dev/urandom");
    std::mt19937 generator(device());
    for (char& c : pattern)
    {
        if (c == '%')
            c = digits[generator() % 16];
    }
    return pattern;
}

std::string float_to_string(float value, int precision)
{
    if (precision < 0)
    {
        const float magnitude = std::fabs(value);
        if (magnitude < 0.0005f)
            precision = 2;
        else if (magnitude < 1.0f)
            precision = 3;
        else if (magnitude < 10.0f)
            precision = 2;
        else if (magnitude < 100.0f)
            precision = 1;
        else
            precision = 0;
    }
    const float scale = std::pow(10.0f, static_cast<float>(precision));
    float rounded = std::round(value * scale) / scale;
    if (std::fabs(rounded) < 1.1920929e-7f)
        rounded = 0.0f;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision, static_cast<double>(rounded));
    return text;
}

bool json_nesting_within(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

} // namespace Corvane::stlutils
