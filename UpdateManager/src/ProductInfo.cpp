#include "UpdateManager/src/ProductInfo.h"

#include "UpdateManager/src/VersionNumbers.h"

#include <filesystem>

namespace Corvane::UpdateManager
{

void ProductInfo::UpdateUninstallerState()
{
    uninstallerIndex = 0;
    if (uninstallers.empty() || installedVersion == "not_installed" ||
        (!uninstallerMinVersion.empty() &&
         ParseVersion(installedVersion) < ParseVersion(uninstallerMinVersion)))
    {
        hasUninstaller = false;
        return;
    }
    if (hasUninstaller)
        return;
    for (std::size_t i = 0; i < uninstallers.size(); ++i)
    {
        if (std::filesystem::exists(std::filesystem::symlink_status(uninstallers[i])))
        {
            hasUninstaller = true;
            uninstallerIndex = i;
            return;
        }
    }
}

} // namespace Corvane::UpdateManager
