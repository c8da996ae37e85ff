#pragma once

// A request to load one preset file into one slot, as the preset loader takes it over.

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

struct PresetLoadRequest
{
    std::string path;
    std::int32_t slot = 0;             // 0: the main preset; N >= 1: part slot N of a multi preset
    std::int32_t targetInstrument = 0; // the product the preset goes into
    std::uint32_t readFlags = 1;       // PresetReadFlags for ReadPresetFile
    bool notifyListeners = false;      // mark the preset modified and tell the listeners after the apply
    std::uint32_t applyMode = 0;       // non-zero: the load ends right after the apply
};

} // namespace Corvane::JuceCorvaneLib
