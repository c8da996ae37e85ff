#pragma once

// The commands of presettool that bring a preset library into a catalogue and list it.

#include <string>
#include <vector>

namespace Corvane::PresetTool
{

// scan ROOT CATALOGUE: ROOT holds one folder per instrument; prints the new and changed presets.
int RunScan(const std::vector<std::string>& arguments);
// list CATALOGUE [--search TEXT] [--pack NAME]... [--type NAME]... [--characteristic NAME]...
int RunList(const std::vector<std::string>& arguments);

} // namespace Corvane::PresetTool
