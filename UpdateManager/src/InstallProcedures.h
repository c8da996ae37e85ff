#pragma once

namespace Corvane::UpdateManager
{

class Installer;

// What the install thread runs for an installer in state 10 ("install in progress"):
// installs its downloaded file or components and leaves the outcome in the installer.
void InstallProduct(Installer& installer);
// What it runs for an installer in state 14 ("uninstall in progress").
void UninstallProduct(Installer& installer);

} // namespace Corvane::UpdateManager
