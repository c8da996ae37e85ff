#pragma once

// The one call through which the tree logs: a category, a level and the values
// that make up the message, streamed in order.
//
//     WriteLog("usb", ELogLevel::Error, "Device not found: ", id);

#include "logging/CLog.h"

#include <string_view>

template <class... Values> void WriteLog(std::string_view category, ELogLevel level, const Values&... values)
{
    CSingleton<CLog>::getInstance()->buildLog(category, level, values...);
}
