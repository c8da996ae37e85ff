#pragma once

#include <cstdint>

namespace Corvane::UpdateManager
{

// The life of a product, an installer or a component, from "unknown" to "error". The values
// are stored and logged as numbers; their texts appear in every state log line.
enum ProductState : std::uint32_t
{
    StateUnknown = 0,
    StateUpToDate = 1,
    StateUpdateNeeded = 2,
    StateWaitingForDownloads = 3,
    StateDownloading = 4,
    StateDownloadPaused = 5,
    StateDownloadInterrupted = 6,
    StateDownloadError = 7,
    StateInstallerAvailable = 8,
    StateInstallerStart = 9,
    StateInstalling = 10,
    StateInstallComplete = 11,
    StateInstallError = 12,
    StateUninstallerStart = 13,
    StateUninstalling = 14,
    StateUninstallComplete = 15,
    StateError = 16,
};

// "unknown" ... "error"; "<error state unknown>" above 16.
const char* GetStateText(std::uint32_t state);

} // namespace Corvane::UpdateManager
