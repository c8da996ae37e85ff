#pragma once

// Rules shared by the two logging configuration readers (not for use elsewhere).

#include <string>

namespace Corvane::ConfigReaderSupport
{

// Expands the path variable and puts a bare file name on the desktop.
void FinishOutputFile(std::string& value, const std::string& configPath);

} // namespace Corvane::ConfigReaderSupport
