#pragma once

#include "platform/process/ICommandRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

class IInstallHelper;

// The system tools the installation procedures use: the install helper, and the programs
// that mount and unmount disk images and open an installer for the user (each an argument
// vector to which the procedure appends its paths; no shell). Process-wide; tests replace it.
struct InstallTools
{
    std::shared_ptr<IInstallHelper> helper;
    std::shared_ptr<ICommandRunner> runner;
    std::vector<std::string> openCommand;    // + installer; waits until the user is done
    std::vector<std::string> mountCommand;   // + image + mount point; empty: no image is mounted
    std::vector<std::string> unmountCommand; // + folder
    std::string mountBase;                   // first choice of mount point

    // xdg-open as opener, umount -f, no mounter, no helper program, mount points below the
    // user's cache folder.
    static InstallTools Defaults();
};

InstallTools GetInstallTools();
void SetInstallTools(const InstallTools& tools);

} // namespace Corvane::UpdateManager
