#pragma once

// One finding of the preset validation: which preset, where its file lies, what was found and the
// issue code (0 to 47) under which the sound-design tools list it.

#include "jucecorvanelib/src/Preset/PresetData.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class PresetCheckResult
{
public:
    std::string filePath;
    std::string displayPath;
    std::string message;
    // The checked preset as it was when the finding was recorded.
    PresetData preset;
    std::int32_t code = 0;
};

} // namespace Corvane::JuceCorvaneLib
