#pragma once

// Check of a configuration name typed in a name-entry dialog of the UI library.

#include <string>

namespace Corvane::JuceCorvaneLib
{

// True when the name is acceptable; otherwise false with the message to show.
bool ValidateConfigName(const std::string& name, int maximumLength, std::string& message);

} // namespace Corvane::JuceCorvaneLib
