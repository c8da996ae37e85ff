#pragma once

// Severity of a log message. A message passes a threshold when its level is greater than or
// equal to it. Configuration files name the levels "debug" to "assert".
enum class ELogLevel : int
{
    Debug = 0,
    Info = 1,
    Notice = 2,
    Warning = 3,
    Error = 4,
    Except = 5,
    Assert = 6,
};

// "debug", "info", "notice", "warning", "error", "except", "assert"; "unknown" for other values.
const char* GetLogLevelName(ELogLevel level);
