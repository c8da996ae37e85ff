#pragma once

#include <string>

namespace Corvane::SonicLoom
{

// The control center's command-line options, recognised anywhere in the command-line text:
// "--settings", "--serial <value>" and "--disable-auto-update".
struct CommandLineOptions
{
    std::string serial;
    bool settings = false;
    bool disableAutoUpdate = false;

    // Each option is a whole-text match, so a text holding a line break matches none; with two
    // "--serial", the last one wins; "--serial" not followed by one blank and a value gives "".
    static CommandLineOptions Parse(const std::string& commandLine);
};

} // namespace Corvane::SonicLoom
