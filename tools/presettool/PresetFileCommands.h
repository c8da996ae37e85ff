#pragma once

// The commands of presettool that look at and rewrite one preset file.

#include <string>
#include <vector>

namespace Corvane::PresetTool
{

// show FILE: the id's one-line description, its JSON form, then the numbers of parameters,
// text values and parts.
int RunShow(const std::vector<std::string>& arguments);
// rewrite IN OUT: reads a preset file and writes it again.
int RunRewrite(const std::vector<std::string>& arguments);

} // namespace Corvane::PresetTool
