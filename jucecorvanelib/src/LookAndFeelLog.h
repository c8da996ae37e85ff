#pragma once

// Logging of the look-and-feel sources: the system's log facade with the usual
// "File.cpp:42 [Function] " prefix before the message.

#include "jucecorvanelib/src/DeclarativeUI/DeclarativeLog.h"

#define CV_LOG_AT(level, function, ...) DUI_LOG_AT("gui", static_cast<int>(level), function, __VA_ARGS__)
