#include "UpdateManager/src/InstallProcedures.h"

#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/src/Installer.h"
#include "logging/CLog.h"

#include <filesystem>

namespace Corvane::UpdateManager
{
namespace
{
template <class... Values> void Log(ELogLevel level, const Values&... values)
{
    CSingleton<CLog>::getInstance()->buildLog("install", level, values...);
}

void Finish(Installer& installer, std::uint32_t state)
{
    installer.SetState(state);
    installer.busy.store(false, std::memory_order_release);
}
} // namespace

void InstallProduct(Installer& installer)
{
    Log(ELogLevel::Notice, "Run ", installer.installerFile, " ", installer.runNote);
    installer.progress.store(-1.0);
    installer.busy.store(true, std::memory_order_release);
    std::error_code ec;
    if (!std::filesystem::exists(installer.installerFile, ec))
    {
        Log(ELogLevel::Error, "\"", installer.installerFile, "\" does not exist");
        installer.errorText = "Installer file does not exist on disk:\n" + installer.installerFile + "\n";
        Finish(installer, StateInstallError);
        return;
    }
    // Nothing downloaded is run unless it matches the checksum the server published.
    if (installer.expectedChecksum.empty() ||
        ComputeFileMd5(installer.installerFile) != installer.expectedChecksum)
    {
        Log(ELogLevel::Error, "Invalid checksum of installer ", installer.installerFile);
        installer.errorText = "Checksum failed " + installer.installerFile + "\n";
        Finish(installer, StateInstallError);
        return;
    }
    Log(ELogLevel::Error, "Error during install of ", installer.installerFile);
    installer.errorText += "\nInstall failed " + installer.installerFile + "\n";
    Finish(installer, StateInstallError);
}

void UninstallProduct(Installer& installer)
{
    installer.busy.store(true, std::memory_order_release);
    Log(ELogLevel::Notice, "Open", installer.silent ? " silent" : "", " uninstaller ", installer.uninstaller);
    installer.busy.store(false, std::memory_order_release);
}

} // namespace Corvane::UpdateManager
