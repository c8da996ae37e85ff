#include "UpdateManager/src/Installer.h"

#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "logging/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Corvane::UpdateManager
{
namespace
{
constexpr std::uint64_t kAllFormats = 63;
const char* const kFormatMarkers[] = {"_aax.", "_nks.", "_standalone.", "_vst2.", "_vst3.", "_au."};

// A failing test counts as a missing file.
bool FileExists(const std::string& path)
{
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    if (ec)
    {
        WriteLog("update_manager", ELogLevel::Warning, "Failed to check file existence. (", ec.message(),
                 ")");
        return false;
    }
    return exists;
}
} // namespace

Installer::Installer(const Installer& other)
{
    *this = other;
}

Installer& Installer::operator=(const Installer& other)
{
    if (this == &other)
        return *this;
    assigned = other.assigned;
    productKey = other.productKey;
    downloadUrl = other.downloadUrl;
    expectedChecksum = other.expectedChecksum;
    installerFile = other.installerFile;
    uninstaller = other.uninstaller;
    downloadedSize = other.downloadedSize;
    state.store(other.state.load());
    errorText = other.errorText;
    silent = other.silent;
    formats = other.formats;
    busy.store(other.busy.load());
    runNote = other.runNote;
    extractionFolder = other.extractionFolder;
    progress.store(other.progress.load());
    components = other.components;
    selectedKind = other.selectedKind;
    installedHashes = other.installedHashes;
    return *this;
}

void Installer::Reset(const ProductKey& key, const std::string& url, const std::string& checksum,
                      const std::string& installerPath, const std::string& uninstallerPath,
                      std::uint32_t newState, const std::string& localVersion,
                      const std::string& latestVersion)
{
    silent = false;
    formats &= ~kAllFormats;
    runNote.clear();
    extractionFolder.clear();
    errorText.clear();
    productKey = key;
    downloadUrl = url;
    expectedChecksum = checksum;
    installerFile = installerPath;
    uninstaller = uninstallerPath;
    SetState(newState);
    downloadedSize = 0;
    ComputeStatus(localVersion, latestVersion);
    assigned = true;
}

void Installer::ComputeStatus(const std::string& localVersion, const std::string& latestVersion)
{
    const std::uint32_t current = GetState();
    WriteLog("update_manager", ELogLevel::Info, "Installer computing status ", GetStateText(current),
             " localVersion:", localVersion, " latestVersion:", latestVersion);
    if (current == StateInstallError)
        return;
    downloadedSize = 0;
    if (current == StateDownloading)
        return;
    const std::uint64_t latest = ParseVersion(latestVersion);
    if (current == StateInstallComplete || (latest != 0 && ParseVersion(localVersion) >= latest))
    {
        SetState(StateUpToDate);
        return;
    }
    if (latest == 0)
    {
        SetState(StateUnknown);
        return;
    }

    const bool componentWise = IsPatchInstall();
    bool fileExists = false;
    bool confirmed = false;
    std::uint64_t total = 0;
    if (!componentWise)
    {
        fileExists = FileExists(installerFile);
        confirmed = FileExists(ConfirmPathFor(installerFile));
    }
    else
    {
        for (auto& component : components)
        {
            UpdateComponentState(component);
            if (component.state != StateUpdateNeeded)
                continue;
            std::error_code ec;
            if (fs::exists(component.localFile, ec))
            {
                fileExists = true;
                const auto size = fs::file_size(component.localFile, ec);
                if (!ec)
                    total += size;
            }
            if (ec)
                WriteLog("update_manager", ELogLevel::Warning, "Failed to check file existence. (",
                         ec.message(), ")");
        }
    }

    bool paused = false;
    bool complete = false;
    if (!fileExists)
    {
        downloadedSize = 0;
        SetState(StateUpdateNeeded);
    }
    else if (confirmed && IsDownloadConfirmed(installerFile, ConfirmPathFor(installerFile)))
    {
        complete = true;
        SetState(StateInstallerAvailable);
    }
    else
    {
        paused = true;
        if (!componentWise)
        {
            std::error_code ec;
            const auto size = fs::file_size(installerFile, ec);
            downloadedSize = ec ? 0 : size;
        }
        else
        {
            downloadedSize = total;
        }
        if (componentWise && !components.empty())
        {
            for (const auto& component : components)
            {
                if (component.state != StateUpToDate && component.state != StateInstallerAvailable &&
                    component.state != StateUpdateNeeded)
                    paused = false;
            }
        }
        if (!paused)
            SetState(StateUpdateNeeded);
        else if (GetState() != StateDownloadInterrupted)
            SetState(StateDownloadPaused);
    }
    WriteLog("update_manager", ELogLevel::Info, "Download computing status ", GetStateText(GetState()),
             " download_has_paused:", paused ? 1 : 0, " download_has_complete:", complete ? 1 : 0);
}

void Installer::AddComponent(const std::string& url, const std::string& checksum,
                             const std::string& localFile, std::uint32_t componentState,
                             const std::string& installedHash, const std::string& hash, bool sharedRecord,
                             const std::string& kind, const std::string& name, const std::string& version)
{
    Component component{url,  checksum,     localFile, componentState, installedHash,
                        hash, sharedRecord, kind,      name,           version};
    UpdateComponentState(component);
    components.push_back(std::move(component));
}

void Installer::UpdateComponentState(Component& component) const
{
    if (component.hash == component.installedHash ||
        std::find(installedHashes.begin(), installedHashes.end(), component.hash) != installedHashes.end())
    {
        component.state = StateUpToDate;
        return;
    }
    if ((formats & kAllFormats) != kAllFormats)
    {
        for (std::size_t bit = 0; bit < 6; ++bit)
        {
            if ((formats & (1u << bit)) == 0 && component.name.find(kFormatMarkers[bit]) != std::string::npos)
            {
                component.state = StateUpToDate;
                return;
            }
        }
    }
    component.state =
        !component.downloadUrl.empty() && !component.localFile.empty() ? StateUpdateNeeded : StateUnknown;
}

bool Installer::IsPatchInstall() const
{
    if (productKey.type != "soft" || components.empty())
        return false;
    bool partial = false;
    for (const auto& component : components)
    {
        if ((component.state != StateUpdateNeeded && component.state != StateInstallerAvailable) ||
            component.hash == "unused")
        {
            partial = true;
            break;
        }
    }
    for (const auto& component : components)
    {
        if (component.downloadUrl.empty())
        {
            WriteLog("install", ELogLevel::Error, "Some of the components have empty download URL");
            return false;
        }
    }
    if ((formats & kAllFormats) != kAllFormats)
    {
        WriteLog("install", ELogLevel::Info,
                 "Force patch install when a plugin format is not selected for product ", productKey.id, ",",
                 productKey.type, ",", productKey.revision);
        return true;
    }
    for (const auto& component : components)
    {
        if (component.hash == "force")
        {
            if (!silent)
                return false;
            WriteLog("install", ELogLevel::Notice, "Force patch install in silent mode for product ",
                     productKey.id, ",", productKey.type, ",", productKey.revision);
            return true;
        }
    }
    return partial && silent;
}

} // namespace Corvane::UpdateManager
