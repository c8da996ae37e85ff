#pragma once

// Choosing and running the logging configuration readers, and the user override file.

#include "logging/CLogConfig.h"
#include "logging/ELogLevel.h"
#include "logging/IConfigReader.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane
{

// A TomlConfigReader for a ".toml" file name (any case), else a CustomFormatConfigReader.
std::shared_ptr<IConfigReader> CreateConfigReader(const std::string& path);
CLogConfig::Settings ReadLogConfig(const std::string& path, bool verbose);
// "debug" .. "assert" in any case; anything else prints "Log level <name> not existing." and gives Error.
ELogLevel LogLevelFromName(std::string_view name);
// "loguser" + the main file's extension, "loguser.conf" or "loguser.toml" beside the main file;
// empty when none exists.
std::string GetUserConfigPath(const std::string& mainPath);
// The user record applied onto the main one: categories win, values other than the defaults win.
CLogConfig::Settings MergeSettings(const CLogConfig::Settings& main, const CLogConfig::Settings& user);

} // namespace Corvane
