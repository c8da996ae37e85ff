#pragma once

// The one place that maps the programs' standard folders onto Linux folders (see
// docs/platform-folders.md). With SONICLOOM_ROOT set, every folder lies under that root.

#include <cstdint>
#include <string>

namespace Corvane
{

// Index 0 program data, 1 and 2 empty, 3 desktop, 4 downloads, 5 home, 6 "/", 7 documents.
// Paths end with "/". False (and `path` untouched) for any other index.
bool GetStandardFolderPath(std::int32_t index, std::string& path);

// Per-user folders, each ending with "/" and created when missing.
std::string GetUserConfigFolder(); // preferences, user presets, user MIDI files
std::string GetUserCacheFolder();  // downloads of the update manager, caches (mode 0700)
std::string GetUserLogFolder();    // log files
std::string GetRuntimeFolder();    // sockets and locks (mode 0700)

} // namespace Corvane
