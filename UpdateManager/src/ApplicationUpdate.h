#pragma once

#include "UpdateManager/src/ProductEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// The control center's check for a newer version of itself and the hand-over to the updater:
// made by the update-check thread, offered to the user, then launched on consent.
class ApplicationUpdate
{
public:
    // Replaces the process with a program; returns only on failure.
    using ProcessReplacer =
        std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;

    // Asks the resource server for the product's latest version (a short-lived manager).
    ApplicationUpdate(const std::string& productName, const std::string& sku,
                      const std::string& resourcesFolder, const std::string& runningVersion,
                      const std::string& serverAddress, const std::string& affinity);

    // Copies the updater out of the resources and replaces this process with it. False when it
    // gave up before; true when the replacement itself failed.
    bool LaunchUpdaterTool(const std::string& relaunchProgram,
                           const std::vector<std::string>& relaunchArguments);

    // Copies a file or folder into a folder; false on any file-system error.
    static bool CopyRecursively(const std::string& source, const std::string& destinationFolder);
    // The process replacement used by LaunchUpdaterTool (execv by default).
    static void SetProcessReplacer(ProcessReplacer replacer);
    // Name of the request header that carries the affinity.
    static const char* AffinityHeaderName();

    std::string sku;
    std::string productName;
    std::string serverAddress;
    std::string affinity;
    bool updateAvailable = false;
    std::string resourcesFolder;
    ProductEntry productEntry;
    std::int32_t updateKind = 0;
};

} // namespace Corvane::UpdateManager
