#pragma once
// Log statements of the USB layer, with numeric levels (0 debug, 1 info, 3 warning, 4 error).

#include "logging/CLog.h"

#include <string_view>

namespace Corvane::USB::detail
{

template <class... Args> void Log(std::string_view category, int level, const Args&... args)
{
    CSingleton<CLog>::getInstance()->buildLog(category, static_cast<ELogLevel>(level), args...);
}

} // namespace Corvane::USB::detail
