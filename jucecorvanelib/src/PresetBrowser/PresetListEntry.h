#pragma once

// One row of the preset browser's result list, as the last listing query returned it.

#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

struct PresetListEntry
{
    PresetDataId presetId;
    std::int64_t key = 0; // in Preset_Id
    std::string filePath;
    bool isAllowed = true; // the preset may be loaded
    bool isFeatured = false;
    bool isVarnexaFactory = false; // belongs to the instrument host's factory set
};

} // namespace Corvane::JuceCorvaneLib
