#include "UpdateManager/src/InstallProcedures.h"

#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/src/InstallHelper.h"
#include "UpdateManager/src/InstallTools.h"
#include "logging/Log.h"
#include "ziptool/src/ZipFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Corvane::UpdateManager
{
namespace fs = std::filesystem;

namespace
{
std::string Quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '&')
            result += '&';
        result += c;
    }
    return result + "\"";
}

// State first: readers on other threads take a cleared busy flag as "outcome is final".
void Finish(Installer& installer, std::uint32_t state)
{
    installer.SetState(state);
    installer.busy.store(false, std::memory_order_release);
}

// Only a regular file (no link that could be swapped after the check) with the published
// checksum is run; a download without a checksum is never run.
bool ChecksumHolds(const std::string& file, const std::string& checksum)
{
    std::error_code ec;
    if (checksum.empty() || !fs::is_regular_file(fs::symlink_status(file, ec)))
        return false;
    return ComputeFileMd5(file) == checksum;
}

// Why an installer may not run, for the user; empty when its checksum holds. A download without a
// published checksum is never run either, but that is not a failed comparison.
std::string RefusalOf(const std::string& file, const std::string& checksum)
{
    if (checksum.empty())
        return "No checksum was published for this download, so it was not installed: " + file + "\n";
    if (!ChecksumHolds(file, checksum))
        return "Checksum failed " + file + "\n";
    return {};
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The mount point of an image, or empty when it could not be mounted.
std::string MountForInstall(const std::string& image, std::string& installFile)
{
    const std::string mountPoint = FreeMountPoint(GetInstallTools().mountBase);
    if (MountDiskImage(image, mountPoint))
    {
        installFile = FindPackage(mountPoint);
        return mountPoint;
    }
    WriteLog("install", ELogLevel::Info, Quoted(mountPoint),
             " has not been mounted. Opening the dmg so that the user can install anyway.");
    return {};
}

void InstallFullInstaller(Installer& installer)
{
    const std::string& file = installer.installerFile;
    if (!Exists(file))
    {
        WriteLog("install", ELogLevel::Error, Quoted(file), " does not exist");
        installer.errorText = "Installer file does not exist on disk:\n" + file + "\n";
        Finish(installer, StateInstallError);
        return;
    }
    const std::string refusal = RefusalOf(file, installer.expectedChecksum);
    if (!refusal.empty())
    {
        WriteLog("install", ELogLevel::Error, "Installer not run: ", refusal);
        installer.errorText = refusal;
        Finish(installer, StateInstallError);
        return;
    }
    const std::string extension = GetInstallerExtension(file);
    if (extension == ".zip")
    {
        if (UnzipArchive(installer, file))
            return Finish(installer, StateInstallComplete);
        WriteLog("install", ELogLevel::Error, "Unzip failed of installer ", file);
        installer.errorText = "Unzip failed " + file + "\n";
        return Finish(installer, StateError);
    }
    std::string installFile = file;
    std::string mountPoint;
    if (extension == ".dmg")
        mountPoint = MountForInstall(file, installFile);
    std::uint32_t state = StateInstallError;
    if (!installFile.empty() && Exists(installFile) && RunInstaller(installFile, installer.silent))
        state = StateInstallComplete;
    else if (installer.silent && RunInstaller(file, false))
    {
        WriteLog("install", ELogLevel::Notice,
                 "Install firstly failed with silent install then succeed for installer ", file);
        state = StateInstallComplete;
    }
    else
    {
        WriteLog("install", ELogLevel::Error, "Error during install of ", installFile);
        installer.errorText += "\nInstall failed " + installFile + "\n";
    }
    if (!mountPoint.empty() && Exists(mountPoint))
        UnmountVolume(mountPoint);
    Finish(installer, state);
}

void InstallComponents(Installer& installer)
{
    if (!installer.selectedKind.empty())
    {
        for (auto& component : installer.components)
            if (component.kind == installer.selectedKind)
                return Finish(installer, InstallComponent(installer, component) ? StateInstallComplete
                                                                                : StateInstallError);
        WriteLog("install", ELogLevel::Error, "No component of kind ", installer.selectedKind);
        installer.errorText = "No component of kind " + installer.selectedKind + "\n";
        return Finish(installer, StateInstallError);
    }
    for (auto& component : installer.components)
    {
        if (!InstallComponent(installer, component))
        {
            WriteLog("install", ELogLevel::Error, "Failed to run installer: ", Quoted(component.localFile));
            return Finish(installer, StateInstallError);
        }
    }
    Finish(installer, StateInstallComplete);
}
} // namespace

void InstallProduct(Installer& installer)
{
    const bool perComponent = installer.IsPatchInstall() || !installer.selectedKind.empty();
    if (!perComponent)
        WriteLog("install", ELogLevel::Notice, "Run ", installer.installerFile, " ", installer.runNote);
    installer.progress.store(-1.0);
    installer.busy.store(true, std::memory_order_release);
    try
    {
        if (perComponent)
            InstallComponents(installer);
        else
            InstallFullInstaller(installer);
    }
    catch (const std::exception& e)
    {
        WriteLog("install", ELogLevel::Error, "Failed to run installer: ", e.what());
        installer.errorText = "Failed to run installer " + installer.installerFile + " " + e.what() + "\n";
        Finish(installer, StateInstallError);
    }
}

bool InstallComponent(Installer& installer, Installer::Component& component)
{
    if (installer.selectedKind.empty() && component.state != StateInstallerAvailable)
        return true;
    const std::string& file = component.localFile;
    WriteLog("install", ELogLevel::Notice, "Run ", file, " ", installer.runNote);
    try
    {
        if (!Exists(file))
        {
            WriteLog("install", ELogLevel::Error, Quoted(file), " does not exist");
            installer.errorText = "File not existing " + file + "\n";
            Finish(installer, StateInstallError);
            return false;
        }
        const std::string refusal = RefusalOf(file, component.checksum);
        if (!refusal.empty())
        {
            WriteLog("install", ELogLevel::Error, "Installer not run: ", refusal);
            installer.errorText = refusal;
            return false;
        }
        const std::string extension = GetInstallerExtension(file);
        if (extension == ".zip")
        {
            if (UnzipArchive(installer, file))
            {
                component.state = StateInstallComplete;
                installer.SetState(StateInstalling);
                return true;
            }
            component.state = StateError;
            installer.SetState(StateError);
            WriteLog("install", ELogLevel::Error, "Unzip failed for installer ", file);
            installer.errorText = "Unzip failed " + file + "\n";
            return false;
        }
        std::string installFile = file;
        std::string mountPoint;
        if (extension == ".dmg")
            mountPoint = MountForInstall(file, installFile);
        bool ok = false;
        if (installFile.empty() || !Exists(installFile))
        {
            WriteLog("install", ELogLevel::Error, "Cannot find install file ", Quoted(installFile));
            installer.SetState(StateInstallError);
        }
        else if (RunInstaller(installFile, installer.silent))
        {
            WriteLog("install", ELogLevel::Notice, "Install ok for installer ", Quoted(installFile));
            ok = true;
        }
        else if (installer.silent && RunInstaller(installFile, false))
        {
            WriteLog("install", ELogLevel::Notice,
                     "Install firstly failed with silent install then succeed for installer ", installFile);
            ok = true;
        }
        else
        {
            WriteLog("install", ELogLevel::Error, "Error during install of ", Quoted(installFile));
            installer.errorText += "\nInstall failed " + file + "\n";
            installer.SetState(StateInstallError);
        }
        if (!mountPoint.empty() && Exists(mountPoint))
            UnmountVolume(mountPoint);
        if (ok)
        {
            component.state = StateInstallComplete;
            installer.SetState(StateInstalling);
        }
        return ok;
    }
    catch (const std::exception& e)
    {
        WriteLog("install", ELogLevel::Error, "Failed to run installer: ", e.what());
        installer.errorText = "Failed to run installer " + file + " " + e.what() + "\n";
        installer.SetState(StateInstallError);
        return false;
    }
}

void UninstallProduct(Installer& installer)
{
    installer.busy.store(true, std::memory_order_release);
    WriteLog("install", ELogLevel::Notice, "Open", installer.silent ? " silent" : "", " uninstaller ",
             installer.uninstaller);
    // A failed uninstallation has no state of its own: it is reported as an error, which the
    // next status computation replaces.
    const bool ok = RunHelperCommand(HelperCommand{"UNINSTA", "", installer.uninstaller});
    if (!ok)
        installer.errorText = "Uninstall failed " + installer.uninstaller + "\n";
    Finish(installer, ok ? StateUninstallComplete : StateError);
}

bool RunHelperCommand(const HelperCommand& command)
{
    const auto helper = GetInstallTools().helper;
    if (helper && helper->RunHelperCommand(command))
        return true;
    WriteLog("install", ELogLevel::Error, "Failed to execute ", command.ToText());
    return false;
}

bool RunInstaller(const std::string& path, bool silent)
{
    WriteLog("install", ELogLevel::Notice, "Open", silent ? " silent" : "", " installer ", path);
    if (silent)
    {
        const char* home = std::getenv("HOME");
        const std::string homeArgument = home ? "\"" + std::string(home) + "\" " : "";
        WriteLog("install", ELogLevel::Notice, "Silent install started (home: ", homeArgument, ")");
        return RunHelperCommand(HelperCommand{"INSTALL", home ? home : "", path});
    }
    const InstallTools tools = GetInstallTools();
    if (!tools.runner || tools.openCommand.empty())
        return false;
    std::vector<std::string> argv = tools.openCommand;
    argv.push_back(path);
    // What the user does in the opened installer is theirs to judge; an opener that could not
    // run or reported an error has shown nothing, though.
    const ICommandRunner::Result result = tools.runner->Run(argv);
    return result.started && result.exitStatus == 0;
}

std::string FreeMountPoint(const std::string& base)
{
    if (!Exists(base))
        return base;
    for (unsigned long n = 1;; ++n)
        if (!Exists(base + "-" + std::to_string(n)))
            return base + "-" + std::to_string(n);
}

bool MountDiskImage(const std::string& image, const std::string& mountPoint)
{
    WriteLog("install", ELogLevel::Info, "Mounting installer.");
    try
    {
        if (!fs::is_regular_file(image))
        {
            WriteLog("install", ELogLevel::Error, Quoted(image),
                     " is not a valid file and cannot be mounted");
            return false;
        }
        if (Exists(mountPoint))
        {
            WriteLog("install", ELogLevel::Error, "The target directory ", Quoted(mountPoint),
                     " already exists ");
            return false;
        }
        const InstallTools tools = GetInstallTools();
        int status = -1;
        if (tools.runner && !tools.mountCommand.empty())
        {
            std::vector<std::string> argv = tools.mountCommand;
            argv.push_back(image);
            argv.push_back(mountPoint);
            std::string line;
            for (const auto& argument : argv)
                line += (line.empty() ? "" : " ") + argument;
            WriteLog("install", ELogLevel::Debug, line);
            const auto result = tools.runner->Run(argv);
            status = result.started ? result.exitStatus : -1;
            WriteLog("install", ELogLevel::Debug, "Returned ", status);
        }
        if (status == 0 && Exists(mountPoint))
        {
            WriteLog("install", ELogLevel::Debug, Quoted(mountPoint), " has been succesfully mounted.");
            return true;
        }
        WriteLog("install", ELogLevel::Error, "Failed to mount ", Quoted(mountPoint), " (returned ", status,
                 ")");
        return false;
    }
    catch (const std::exception& e)
    {
        WriteLog("install", ELogLevel::Error, "Failed to mount volume for installer: ", e.what());
        return false;
    }
}

std::string FindPackage(const std::string& folder)
{
    try
    {
        if (!fs::exists(folder))
            return {};
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (!entry.is_regular_file())
                continue;
            const std::string path = entry.path().string();
            const std::size_t dot = path.rfind('.');
            const bool isPackage = dot != std::string::npos && path.substr(dot + 1) == "pkg";
            WriteLog("install", ELogLevel::Debug, path, isPackage ? " has " : " does not have ",
                     " the extension ", "pkg");
            if (isPackage)
                return path;
        }
    }
    catch (const std::exception& e)
    {
        WriteLog("update_manager", ELogLevel::Error, "Error when trying to find file with extension ", "pkg",
                 " in directory ", Quoted(folder), " : ", e.what());
    }
    return {};
}

void UnmountVolume(const std::string& folder)
{
    try
    {
        if (!fs::exists(folder))
        {
            WriteLog("install", ELogLevel::Error, "Cannot unmount ", Quoted(folder),
                     " because the directory does not exist");
            return;
        }
        const InstallTools tools = GetInstallTools();
        int status = -1;
        if (tools.runner && !tools.unmountCommand.empty())
        {
            std::vector<std::string> argv = tools.unmountCommand;
            argv.push_back(folder);
            const auto result = tools.runner->Run(argv);
            status = result.started ? result.exitStatus : -1;
        }
        if (status == 0 && !fs::exists(folder))
            WriteLog("install", ELogLevel::Debug, Quoted(folder), " unmounted succesfully");
        else
            WriteLog("install", ELogLevel::Error, "Could not unmount ", Quoted(folder), " (returned ", status,
                     ")");
    }
    catch (const std::exception& e)
    {
        WriteLog("install", ELogLevel::Error, "Failed to unmount", Quoted(folder), ": ", e.what());
    }
}

bool UnzipArchive(const Installer& installer, const std::string& archive)
{
    const std::string destination = installer.extractionFolder.empty()
                                        ? fs::path(archive).parent_path().string()
                                        : installer.extractionFolder;
    std::ifstream in(archive, std::ios::binary);
    if (!in)
        return false;
    try
    {
        ZipFile zip;
        zip.Read(in);
        if (zip.directory.empty())
            return false;
        zip.ExtractTo(destination);
        return true;
    }
    catch (const std::exception& e)
    {
        WriteLog("install", ELogLevel::Error, "Unzip of ", archive, " refused: ", e.what());
        return false;
    }
}

} // namespace Corvane::UpdateManager
