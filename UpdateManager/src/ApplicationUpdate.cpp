#include "UpdateManager/src/ApplicationUpdate.h"

#include "UpdateManager/src/UpdateManager.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "basictools/StandardFolders.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Corvane::UpdateManager
{
namespace
{
constexpr const char* kUpdaterExecutable = "updater.app/Contents/MacOS/updater";

void Exec(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    CLog::Flush();
    ::execv(program.c_str(), argv.data());
}

std::mutex& ReplacerLock()
{
    static std::mutex lock;
    return lock;
}
ApplicationUpdate::ProcessReplacer& Replacer()
{
    static ApplicationUpdate::ProcessReplacer replacer = Exec;
    return replacer;
}
} // namespace

const char* ApplicationUpdate::AffinityHeaderName()
{
    return "X-SL-Channel";
}

void ApplicationUpdate::SetProcessReplacer(ProcessReplacer replacer)
{
    std::lock_guard<std::mutex> lock(ReplacerLock());
    Replacer() = replacer ? std::move(replacer) : ProcessReplacer(Exec);
}

ApplicationUpdate::ApplicationUpdate(const std::string& inProductName, const std::string& inSku,
                                     const std::string& inResourcesFolder, const std::string& runningVersion,
                                     const std::string& inServerAddress, const std::string& inAffinity)
    : sku(inSku), productName(inProductName), serverAddress(inServerAddress), affinity(inAffinity)
{
    const std::uint64_t running = ParseVersion(runningVersion);
    {
        UpdateManager manager("", serverAddress, "mac", 0, {});
        if (!affinity.empty())
            manager.SetCustomHeaders({{AffinityHeaderName(), affinity}});
        const ProductKey key(sku, "soft", "0");
        ProductInfo info(key, sku, runningVersion);
        manager.RefreshProductDescription(info);
        try
        {
            productEntry = manager.GetProductInfo(key);
            const std::string& latest = productEntry.description.latestVersion;
            WriteLog("update_manager", ELogLevel::Notice, "Latest Available version:", latest);
            if (running < ParseVersion(latest))
            {
                try
                {
                    updateAvailable = IsCompatibleWithSystem(productEntry.description);
                }
                catch (...)
                {
                    updateAvailable = false;
                }
                updateKind = 2 - (updateAvailable ? 1 : 0);
            }
        }
        catch (const std::out_of_range&)
        {
        }
    }
    resourcesFolder = inResourcesFolder;
    if (resourcesFolder.empty() || resourcesFolder.back() != '/')
        resourcesFolder += "/";
}

bool ApplicationUpdate::CopyRecursively(const std::string& source, const std::string& destinationFolder)
{
    std::error_code ec;
    const fs::path target = fs::path(destinationFolder) / fs::path(source).filename();
    if (fs::exists(fs::symlink_status(target, ec)))
    {
        fs::remove_all(target, ec);
        if (ec)
            return false;
    }
    if (fs::is_directory(source, ec))
    {
        if (!fs::exists(target, ec) && !fs::create_directory(target, ec))
            return false;
        for (const auto& child : fs::directory_iterator(source, ec))
        {
            if (!CopyRecursively(child.path().string(), target.string()))
                return false;
        }
        return !ec;
    }
    if (ec)
        return false;
    return fs::copy_file(source, target, fs::copy_options::none, ec) && !ec;
}

bool ApplicationUpdate::LaunchUpdaterTool(const std::string& relaunchProgram,
                                          const std::vector<std::string>& relaunchArguments)
{
    try
    {
        if (!fs::exists(resourcesFolder + kUpdaterExecutable))
        {
            WriteLog("update_manager", ELogLevel::Error, "Updater tool not found.");
            WriteLog("update_manager", ELogLevel::Error, "Aborting Auto Update.");
            return false;
        }
        std::string dataFolder;
        GetStandardFolderPath(StandardFolder::kProgramData, dataFolder);
        const fs::path destination = fs::path(dataFolder) /
                                     (productName == "Corvane Vantry" ? "CorvaneVT" : "Corvane") /
                                     productName / "temp";
        if (!fs::exists(destination))
            fs::create_directory(destination);
        if (!CopyRecursively(resourcesFolder + "updater.app", destination.string()))
        {
            WriteLog("update_manager", ELogLevel::Error, "Aborting Auto Update.");
            return false;
        }
        const std::string program = (destination / kUpdaterExecutable).string();
        // Each argument reaches the updater as it is: no quoting, no shell.
        std::vector<std::string> arguments{program, "--product-sku", sku, "--server", serverAddress};
        if (!affinity.empty())
        {
            arguments.push_back("--affinity");
            arguments.push_back(affinity);
        }
        arguments.push_back("--");
        arguments.push_back(relaunchProgram);
        arguments.insert(arguments.end(), relaunchArguments.begin(), relaunchArguments.end());
        ProcessReplacer replacer;
        {
            std::lock_guard<std::mutex> lock(ReplacerLock());
            replacer = Replacer();
        }
        replacer(program, arguments);
        WriteLog("update_manager", ELogLevel::Error, "Failed to launch the Auto Update.");
        return true;
    }
    catch (const fs::filesystem_error&)
    {
        WriteLog("update_manager", ELogLevel::Error, "Failed to copy updater to data.");
        WriteLog("update_manager", ELogLevel::Error, "Aborting Auto Update.");
        return false;
    }
}

} // namespace Corvane::UpdateManager
