#pragma once
// Log statements of the device model, at the numeric levels its messages are given at
// (0 debug, 2 notice, 3 warning, 4 error).

#include "logging/CLog.h"

#include <string_view>

namespace Corvane::SonicLoomLib::detail
{

template <class... Args> void DeviceLog(std::string_view category, int level, const Args&... args)
{
    CSingleton<CLog>::getInstance()->buildLog(category, static_cast<ELogLevel>(level), args...);
}

} // namespace Corvane::SonicLoomLib::detail
