#pragma once

// The commands of presettool that read presets with their completion steps and move them through
// preset banks.

#include <string>
#include <vector>

namespace Corvane::PresetTool
{

// read [--upgrade] FILE: reads with the file-system check (and the upgrade), prints the id and
// every value.
int RunRead(const std::vector<std::string>& arguments);
// bank-export BANK FILE...: one bank of the preset files.
int RunBankExport(const std::vector<std::string>& arguments);
// bank-import BANK ROOT: saves the bank's presets (and additional files) under ROOT, prints the
// imported and the failed ones.
int RunBankImport(const std::vector<std::string>& arguments);

} // namespace Corvane::PresetTool
