#pragma once

// What one library scan gathers while it walks the preset folders: the catalogue values named by the
// files it read, and the changed and new presets queued for writing. Lives for one scan only.

#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

struct PresetScanContext
{
    // File path -> (stored time stamp in decimal, preset key).
    using KnownFiles = std::unordered_map<std::string, std::pair<std::string, std::string>>;

    struct Entry
    {
        PresetDataId id;
        std::string text; // the preset key of a changed file, the path of a new one
        std::uint64_t time = 0;
        bool insidePlaylists = false;
    };

    KnownFiles* knownFiles = nullptr;
    bool insidePlaylists = false;

    std::set<int> instruments;
    std::set<std::pair<std::string, bool>> packs;           // (name, factory)
    std::set<std::string> types;                            // Types_V2
    std::set<std::string> legacyTypes;                      // Types
    std::set<std::pair<std::string, std::string>> subtypes; // (sub-type, type)
    std::set<std::string> soundDesigners;
    std::set<std::string> artists;
    std::map<std::string, std::set<std::string>> characteristics; // type -> names

    std::vector<Entry> changedPresets;
    std::vector<Entry> newPresets;
};

} // namespace Corvane::JuceCorvaneLib
