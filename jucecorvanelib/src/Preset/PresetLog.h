#pragma once

// Error lines of the preset code carry where they come from: "File.cpp:123 [Function] text".
// Included only by the preset sources.

#include "basictools/SourceFile.h"
#include "logging/Log.h"

#define PRESET_LOG_ERROR(category, ...)                                                                      \
    WriteLog(category, ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [", __func__, "] ", __VA_ARGS__)
