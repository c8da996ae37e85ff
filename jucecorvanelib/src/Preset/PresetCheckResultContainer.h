#pragma once

// The findings of one severity of a pack validation (the tools keep one for errors and one for
// warnings), grouped by issue code in ascending order.

#include "jucecorvanelib/src/Preset/PresetCheckResult.h"

#include <map>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class PresetCheckResultContainer
{
public:
    std::map<int, std::vector<PresetCheckResult>> issues;
    // Prefixes the file path of every finding.
    std::string rootFolder;
};

} // namespace Corvane::JuceCorvaneLib
