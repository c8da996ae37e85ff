#include "UpdateManager/src/InstallTools.h"

#include "UpdateManager/src/InstallHelper.h"
#include "basictools/StandardFolders.h"
#include "platform/process/SpawnCommandRunner.h"

#include <mutex>

namespace Corvane::UpdateManager
{
namespace
{
std::mutex& ToolsLock()
{
    static std::mutex lock;
    return lock;
}
std::unique_ptr<InstallTools>& Tools()
{
    static std::unique_ptr<InstallTools> tools;
    return tools;
}
} // namespace

InstallTools InstallTools::Defaults()
{
    InstallTools tools;
    tools.runner = std::make_shared<SpawnCommandRunner>();
    tools.helper =
        std::make_shared<ArgvInstallHelper>(tools.runner, std::map<std::string, std::vector<std::string>>{});
    tools.openCommand = {"xdg-open"};
    tools.unmountCommand = {"umount", "-f"};
    tools.mountBase = GetUserCacheFolder() + "updatemanager-volume";
    return tools;
}

InstallTools GetInstallTools()
{
    std::lock_guard<std::mutex> lock(ToolsLock());
    if (!Tools())
        Tools() = std::make_unique<InstallTools>(InstallTools::Defaults());
    return *Tools();
}

void SetInstallTools(const InstallTools& tools)
{
    std::lock_guard<std::mutex> lock(ToolsLock());
    Tools() = std::make_unique<InstallTools>(tools);
}

} // namespace Corvane::UpdateManager
