#pragma once

// presettool validate: the checks the sound-design tools run on a pack before it is published.

#include <string>
#include <vector>

namespace Corvane::PresetTool
{

// validate PACKFOLDER: every preset file below the folder, in path order; prints the findings
// grouped by code with the codes' texts; 0 when the pack is valid, 1 when there are findings.
int RunValidate(const std::vector<std::string>& arguments);

} // namespace Corvane::PresetTool
