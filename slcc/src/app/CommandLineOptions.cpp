#include "slcc/src/app/CommandLineOptions.h"

#include <regex>

namespace Corvane::SonicLoom
{

CommandLineOptions CommandLineOptions::Parse(const std::string& commandLine)
{
    CommandLineOptions options;
    options.settings = std::regex_match(commandLine, std::regex("^.*--settings.*"));
    std::smatch serial;
    if (std::regex_match(commandLine, serial, std::regex(R"(^.*--serial (\S*).*)")))
        options.serial = serial[1].str();
    options.disableAutoUpdate = std::regex_match(commandLine, std::regex("^.*--disable-auto-update.*"));
    return options;
}

} // namespace Corvane::SonicLoom
