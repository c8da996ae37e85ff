#pragma once

// The "Signals.cpp:42 [GetSignal] " prefix that the UI library's log lines carry, as values
// to put before the message in a WriteLog call:
//
//     WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("LoadImage"), "Cannot read ", name);

#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Detail
{

constexpr std::string_view FileBaseName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Detail

#define DUI_LOG_LOCATION(function)                                                                           \
    ::Corvane::JuceCorvaneLib::DeclarativeUI::Detail::FileBaseName(__FILE__), ":", __LINE__, " [", function, \
        "] "
