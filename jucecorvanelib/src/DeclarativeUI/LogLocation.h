#pragma once

// The "Signals.cpp:42 [GetSignal] " prefix that the UI library's log lines carry, as values
// to put before the message in a WriteLog call:
//
//     WriteLog("gui", ELogLevel::Error, DUI_LOG_LOCATION("LoadImage"), "Cannot read ", name);

#include "basictools/SourceFile.h"

#define DUI_LOG_LOCATION(function) SL_SOURCE_FILE, ":", __LINE__, " [", function, "] "
