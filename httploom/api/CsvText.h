#pragma once

// Comma-separated lists of serials and endpoints, as the dispatcher passes them around.

#include <set>
#include <string>

namespace Corvane::LoomApi
{

// Elements joined with ",", none after the last.
template <class Iterator> std::string ToCsv(Iterator begin, Iterator end)
{
    std::string text;
    for (Iterator it = begin; it != end; ++it)
    {
        if (it != begin)
            text += ',';
        text += *it;
    }
    return text;
}

// The pieces between commas, empty pieces included; an empty text gives an empty set.
std::set<std::string> ToStringSet(const std::string& text);

} // namespace Corvane::LoomApi
