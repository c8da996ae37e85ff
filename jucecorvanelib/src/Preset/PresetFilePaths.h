#pragma once

// Path texts of the preset file code: the quoted form of paths in log lines. Included only by
// the preset sources.

#include <string>

namespace Corvane::JuceCorvaneLib
{

// Between double quotes, with "&" before every double quote or "&" inside.
inline std::string QuotedPath(const std::string& path)
{
    std::string quoted = "\"";
    for (const char c : path)
    {
        if (c == '"' || c == '&')
            quoted += '&';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace Corvane::JuceCorvaneLib
