#pragma once

// Error lines of the preset code carry where they come from: "File.cpp:123 [Function] text".
// Included only by the preset sources.

#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#define PRESET_LOG_ERROR(category, ...)                                                                      \
    WriteLog(category, ELogLevel::Error, ::Corvane::stlutils::after_last_of(__FILE__, "/"), ":", __LINE__,   \
             " [", __func__, "] ", __VA_ARGS__)
