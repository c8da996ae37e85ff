#pragma once

// One entry of the preset browser's menu tree (sections such as "My Favorites", their entries, tags),
// owning its children.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

struct BrowseMenuEntry
{
    static constexpr int kFavoritesSection = 6;
    static constexpr int kLikedSounds = 7;
    static constexpr int kTag = 8;

    std::string name;
    std::uint64_t value = 0;
    BrowseMenuEntry* parent = nullptr;
    std::vector<std::unique_ptr<BrowseMenuEntry>> children;
    int kind = 0;
    const void* data = nullptr; // the component the entry stands for, none without a view
    int number = 0;
    bool firstFlag = false;
    bool secondFlag = true;
};

} // namespace Corvane::JuceCorvaneLib
