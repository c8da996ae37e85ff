#pragma once

// The commands of presettool that work on a preset catalogue file.

#include <string>
#include <vector>

namespace Corvane::PresetTool
{

// catalogue-init FILE: opens the catalogue, creating the file and every missing table.
int RunCatalogueInit(const std::vector<std::string>& arguments);

} // namespace Corvane::PresetTool
