#pragma once

// Text and number helpers used by every subsystem: splitting lists read from attributes and
// settings, replacing keys in templates, trimming, natural ordering, random name fragments,
// joining and number formatting.

#include <cstddef>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::stlutils
{

inline constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// whole = false: every character of `separator` separates and empty parts are dropped.
// whole = true: `separator` is one whole text and empty parts are kept.
// Parts are appended to `parts`, which is never cleared.
void split(std::string_view text, std::vector<std::string>& parts, std::string_view separator,
           bool whole = false, std::size_t maxParts = unlimited);
void split_view(std::string_view text, std::vector<std::string_view>& parts, std::string_view separator,
                bool whole = false, std::size_t maxParts = unlimited);

// Replaces every occurrence left to right; inserted text is never searched again.
bool replace_all_v2(std::string& text, std::string_view what, std::string_view with);
std::string replace_all(std::string text, std::string_view what, std::string_view with, bool& replaced);

namespace detail
{
// The default ostream text of a double (six significant digits).
std::string stream_text(double value);
} // namespace detail

// Puts the values of named numbers into a text, in the map's own iteration order.
template <class Map>
std::string replace_keys_by_numbers(std::string text, const Map& values,
                                    const std::vector<std::string>& excluded)
{
    for (const auto& [key, value] : values)
    {
        bool skip = false;
        for (const auto& ex : excluded)
        {
            if (ex == key)
            {
                skip = true;
                break;
            }
        }
        if (!skip && !std::string_view(key).empty())
            replace_all_v2(text, key, detail::stream_text(value));
    }
    return text;
}

std::string trim(std::string_view text, std::string_view characters);

// True when the whole text reads as one float (no surrounding blanks).
bool is_number(std::string_view text);

// ASCII case-insensitive prefix test, for schemes and header names.
bool starts_with_no_case(std::string_view text, std::string_view prefix);

// Case-insensitive order in which runs of digits compare by value ("file9" before "file10").
bool natural_less(std::string_view a, std::string_view b);

// Every "%" becomes a random hexadecimal digit.
std::string random_hex_string(std::string pattern);

// The part of a NUL-terminated text after the last character that belongs to `set`; the whole
// text when none occurs. SL_SOURCE_FILE (basictools/SourceFile.h) cuts __FILE__ down with it.
constexpr const char* after_last_of(const char* text, std::string_view set)
{
    const char* result = text;
    if (set.empty())
        return result;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (set.find(*p) != std::string_view::npos)
            result = p + 1;
    }
    return result;
}

// The value rounded to `precision` decimals and written as "%.*f"; a negative precision is chosen
// from the magnitude (2 below 0.0005, 3 below 1, 2 below 10, 1 below 100, else 0).
std::string float_to_string(float value, int precision);

// Whether the nesting of arrays and objects in a JSON text stays within maxDepth (brackets inside
// strings do not count). Looked at before parsing: the JSON readers in use recurse once per level,
// so that a short text of brackets cannot exhaust the stack.
bool json_nesting_within(std::string_view text, int maxDepth);

namespace detail
{
template <class It> using IsIterator = decltype(*std::declval<It&>(), ++std::declval<It&>(), void());
template <class C>
using IsRange = decltype(std::begin(std::declval<const C&>()), std::end(std::declval<const C&>()), void());
} // namespace detail

// Texts of [first, last) with the separator between neighbours.
template <class It, class = detail::IsIterator<It>>
std::string join(std::string_view separator, It first, It last)
{
    if constexpr (std::is_base_of_v<std::random_access_iterator_tag,
                                    typename std::iterator_traits<It>::iterator_category>)
    {
        if (last < first)
            throw std::invalid_argument("stlutils::join : end must be reachable from begin");
    }
    std::string result;
    for (It it = first; it != last; ++it)
    {
        if (it != first)
            result.append(separator);
        result.append(std::string_view(*it));
    }
    return result;
}

template <class It, class = detail::IsIterator<It>,
          class = std::enable_if_t<!std::is_convertible_v<It, std::string_view>>>
std::string join(It first, It last, std::string_view separator)
{
    return join(separator, first, last);
}

template <class Container, class = detail::IsRange<Container>,
          class = std::enable_if_t<!std::is_convertible_v<const Container&, std::string_view>>>
std::string join(const Container& texts, std::string_view separator)
{
    return join(separator, std::begin(texts), std::end(texts));
}

template <class Container, class = detail::IsRange<Container>,
          class = std::enable_if_t<!std::is_convertible_v<const Container&, std::string_view>>>
std::string join(std::string_view separator, const Container& texts)
{
    return join(separator, std::begin(texts), std::end(texts));
}

} // namespace Corvane::stlutils
