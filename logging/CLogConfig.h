#pragma once

#include "logging/ELogLevel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Corvane::CLogConfig
{

// The logging configuration of a program, filled by the configuration readers from "log.conf"
// and the user's override file and applied by CLog::Init. Never changed in place once shared.
struct Settings
{
    std::map<std::string, ELogLevel, std::less<>> Categories;
    std::string OutputFile;
    std::int32_t LogRotate = 0;
    bool ExtendedFilename = true;
    bool LogInRelease = false;
    bool LogOutputColors = true;
    bool CsvFormat = false;
    bool DebugAllFlag = false;
    bool AsyncLogging = false;
    bool DailyFileSink = false;
    std::int32_t DailyRotationHour = 0;
    std::int32_t DailyRotationMinute = 0;
};

// Replaces the first "${USER_DIR}", "${DOWNLOADS_DIR}", "${DESKTOP_DIR}" or "${CONF_DIR}" in the
// path; false when the first "${...}" is none of them (the path is then unchanged).
bool ExpandPathVariables(std::string& path, const std::string& configFolder);

} // namespace Corvane::CLogConfig
