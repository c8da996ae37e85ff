#pragma once

#include "tools/devsim/DeviceProfile.h"

#include <string>
#include <vector>

namespace Corvane::DevSim
{

// Reads the simulator's configuration text: which interfaces are connected and how they
// behave. Entries are separated by ';' or new lines; each is a model name followed by
// key=value options separated by blanks or ','; '#' starts a comment.
class ConfigReader
{
public:
    // Appends the entries of text to profiles; on a mistake returns false with a message in error.
    static bool Read(const std::string& text, std::vector<DeviceProfile>& profiles, std::string& error);
    static bool IsKnownModel(const std::string& model);
};

} // namespace Corvane::DevSim
