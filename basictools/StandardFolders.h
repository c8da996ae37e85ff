#pragma once

// The one place that maps the programs' standard folders onto Linux folders (see
// docs/platform-folders.md). With SONICLOOM_ROOT set, every folder lies under that root.

#include <cstdint>
#include <string>

namespace Corvane
{

// The indexes GetStandardFolderPath takes.
namespace StandardFolder
{
constexpr std::int32_t kProgramData = 0;
constexpr std::int32_t kPrograms = 1;      // empty on Linux
constexpr std::int32_t kOtherPrograms = 2; // empty on Linux
constexpr std::int32_t kDesktop = 3;
constexpr std::int32_t kDownloads = 4;
constexpr std::int32_t kHome = 5;
constexpr std::int32_t kRoot = 6; // "/"
constexpr std::int32_t kDocuments = 7;
} // namespace StandardFolder

// Paths end with "/". False (and `path` untouched) for an index not named above.
bool GetStandardFolderPath(std::int32_t index, std::string& path);

// Per-user folders, each ending with "/" and created when missing.
std::string GetUserConfigFolder(); // preferences, user presets, user MIDI files
std::string GetUserCacheFolder();  // downloads of the update manager, caches (mode 0700)
std::string GetUserLogFolder();    // log files
std::string GetRuntimeFolder();    // sockets and locks (mode 0700)

} // namespace Corvane
