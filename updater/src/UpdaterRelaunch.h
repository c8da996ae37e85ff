#pragma once

#include <string>
#include <vector>

namespace Corvane::Updater
{

// Replaces the process with the relaunch command: its first argument is the program, started
// without shell or search path; every argument is handed on unchanged. Returns only when the
// program could not be executed.
void Relaunch(const std::vector<std::string>& arguments);

} // namespace Corvane::Updater
