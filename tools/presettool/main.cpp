// presettool COMMAND ARGUMENTS...
// Looks at, converts and validates preset files, moves them through banks, creates preset
// catalogues and scans and lists libraries in them, without any display. Each command is one
// entry of the table below.

#include "tools/presettool/BankCommands.h"
#include "tools/presettool/CatalogueCommands.h"
#include "tools/presettool/LibraryCommands.h"
#include "tools/presettool/PresetFileCommands.h"
#include "tools/presettool/ValidateCommand.h"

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
    {"read", "read [--upgrade] FILE", Corvane::PresetTool::RunRead},
    {"bank-export", "bank-export BANK FILE...", Corvane::PresetTool::RunBankExport},
    {"bank-import", "bank-import BANK ROOT [--catalogue CATALOGUE]", Corvane::PresetTool::RunBankImport},
    {"validate", "validate PACKFOLDER", Corvane::PresetTool::RunValidate},
    {"catalogue-init", "catalogue-init FILE", Corvane::PresetTool::RunCatalogueInit},
    {"scan", "scan ROOT CATALOGUE", Corvane::PresetTool::RunScan},
    {"list", "list CATALOGUE [--search TEXT] [--pack NAME]... [--type NAME]... [--characteristic NAME]...",
     Corvane::PresetTool::RunList},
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
