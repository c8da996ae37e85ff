#pragma once

// One entry of the browser's current playlist as the preset manager sees it when it saves a
// playlist preset: the file it stands for and whether it can be used at all.

#include <string>

namespace Corvane::JuceCorvaneLib
{

struct PlaylistPresetEntry
{
    std::string filePath;
    bool unusable = false; // the entry's preset is missing or not allowed
};

} // namespace Corvane::JuceCorvaneLib
