#pragma once

// Logging of the device-control API under its own category.

#include "logging/CLog.h"

#define LOOM_LOG(level, ...)                                                                                 \
    CSingleton<CLog>::getInstance()->buildLog("httploom", ELogLevel::level, __VA_ARGS__)
