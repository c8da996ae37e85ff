#pragma once

#include "UpdateManager/src/Installer.h"

#include <string>

namespace Corvane::UpdateManager
{

struct HelperCommand;

// What the install thread runs for an installer in state 10 ("install in progress"):
// installs its downloaded file or components and leaves the outcome in the installer.
void InstallProduct(Installer& installer);
// What it runs for an installer in state 14 ("uninstall in progress").
void UninstallProduct(Installer& installer);

// Installs one component; false when it failed.
bool InstallComponent(Installer& installer, Installer::Component& component);
// Silently through the install helper, or by opening the file for the user and waiting.
bool RunInstaller(const std::string& path, bool silent);
// Sends one command to the configured install helper; logs a failure.
bool RunHelperCommand(const HelperCommand& command);

bool MountDiskImage(const std::string& image, const std::string& mountPoint);
void UnmountVolume(const std::string& folder);
// base, or the first of base-1, base-2, ... at which nothing exists.
std::string FreeMountPoint(const std::string& base);
// The first "*.pkg" regular file directly in the folder; empty when none.
std::string FindPackage(const std::string& folder);
// Extracts a ZIP installer into the extraction folder (else beside the archive).
bool UnzipArchive(const Installer& installer, const std::string& archive);

} // namespace Corvane::UpdateManager
