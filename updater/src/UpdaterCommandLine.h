#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Updater
{

// What the updater was asked to do: the product, the server, the release channel and the
// command that starts the control center again, kept byte for byte as received.
struct UpdaterCommandLine
{
    std::string productSku;
    std::string server;
    std::string affinity;
    std::vector<std::string> relaunchArguments;
    // False when an option lacks its value or no product was named.
    bool usable = false;

    // Reads the arguments that follow the program path.
    static UpdaterCommandLine Parse(const std::vector<std::string>& arguments);
    static void PrintUsage(std::ostream& out);
};

} // namespace Corvane::Updater
