// presettool COMMAND ARGUMENTS...
// Looks at and converts preset files, and creates preset catalogues, without any display. Each
// command is one entry of the table below.

#include "tools/presettool/CatalogueCommands.h"
#include "tools/presettool/PresetFileCommands.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{

struct Command
{
    const char* name;
    const char* usage;
    std::function<int(const std::vector<std::string>&)> run;
};

const Command kCommands[] = {
    {"show", "show FILE", Corvane::PresetTool::RunShow},
    {"rewrite", "rewrite IN OUT", Corvane::PresetTool::RunRewrite},
    {"catalogue-init", "catalogue-init FILE", Corvane::PresetTool::RunCatalogueInit},
};

int Usage()
{
    std::cerr << "usage:\n";
    for (const auto& command : kCommands)
        std::cerr << "  presettool " << command.usage << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    for (const auto& command : kCommands)
    {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(arguments);
    }
    return Usage();
}
