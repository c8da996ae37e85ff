#pragma once

// URL checks shared by the plug-ins: the rule every servant endpoint and event path obeys, and
// the port of an origin URL.

#include <functional>
#include <string_view>

namespace Corvane::Companion
{

class UrlHelper
{
public:
    using SegmentRule = std::function<bool(std::string_view)>;

    // Segments of letters, digits, '-', '.', '_', optionally led by ':' (a parameter); empty
    // segments pass; a non-empty path starts with '/'.
    static bool IsValidPath(std::string_view path);

    // The port after the host of an http(s) URL; 0 when there is none or it is not valid.
    static int GetPort(std::string_view url);

    // A separated list whose every segment passes the rule. The text starts with leading, or with
    // the separator when leading is 0; the empty text passes.
    static bool IsValidGeneric(std::string_view text, SegmentRule const& rule, char separator, char leading);
};

} // namespace Corvane::Companion
