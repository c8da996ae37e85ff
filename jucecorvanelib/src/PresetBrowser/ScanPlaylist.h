#pragma once

// A playlist folder met by the library scan, as the playlist files see it: the scan makes one per
// folder under "Playlists", hands it each inner folder's presets and destroys it when the scan ends.

#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class ScanPlaylist
{
public:
    // (pack folder name, preset file path) in walk order.
    using Files = std::vector<std::pair<std::string, std::string>>;

    virtual ~ScanPlaylist() = default;
    // Called once per inner folder (the mirror of "User" or "Factory").
    virtual void ImportFolder(const std::string& folderName, const Files& files) = 0;
};

} // namespace Corvane::JuceCorvaneLib
