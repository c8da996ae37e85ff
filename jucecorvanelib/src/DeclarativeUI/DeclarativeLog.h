#pragma once

// Logging shared by the declarative UI sources: one place that reaches the
// system's log facade, and the location prefix that several messages carry.

#include "logging/CLog.h"

#include <string_view>

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Detail
{

constexpr std::string_view FileBaseName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

template <typename... Args> void Log(std::string_view category, int level, const Args&... args)
{
    CSingleton<CLog>::getInstance()->buildLog(category, static_cast<ELogLevel>(level), args...);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Detail

// "Signals.cpp:42 [GetSignal] " before the message.
#define DUI_LOG_AT(category, level, function, ...)                                                           \
    ::Corvane::JuceCorvaneLib::DeclarativeUI::Detail::Log(                                                   \
        category, level, ::Corvane::JuceCorvaneLib::DeclarativeUI::Detail::FileBaseName(__FILE__), ":",      \
        __LINE__, " [", function, "] ", __VA_ARGS__)
