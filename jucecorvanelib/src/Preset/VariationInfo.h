#pragma once

// The variations of an instrument: their names in index order and the preset parameter whose
// normalised value (0 to 1) selects one of them.

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

struct VariationInfo
{
    std::vector<std::string> mVariationNames;
    std::string mParameterName;
};

} // namespace Corvane::JuceCorvaneLib
