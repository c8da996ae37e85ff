#pragma once

#include "UpdateManager/src/ProductKey.h"

#include <boost/property_tree/ptree.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// What the local side knows of one product: its key, display name, installed version,
// uninstallers and scanner properties. The client hands these records to the update manager.
struct ProductInfo
{
    ProductInfo() = default;
    ProductInfo(ProductKey inKey, std::string inName, std::string inInstalledVersion)
        : key(std::move(inKey)), name(std::move(inName)), installedVersion(std::move(inInstalledVersion))
    {
    }
    virtual ~ProductInfo() = default;
    ProductInfo(const ProductInfo&) = default;
    ProductInfo& operator=(const ProductInfo&) = default;

    // Looks for the first existing uninstaller unless one was already found; none is usable
    // below the minimal version or for a product that is not installed.
    void UpdateUninstallerState();

    ProductKey key;
    std::string name;
    std::string installedVersion;
    std::vector<std::string> uninstallers;
    bool hasUninstaller = false;
    std::string uninstallerMinVersion;
    std::size_t uninstallerIndex = 0;
    bool getResources = true;
    bool macArmPatchNeeded = false;
    boost::property_tree::ptree properties;
    std::string prefsPath;
    // File in which the installed version was found; component information files lie beside it.
    std::string versionFilePath;
};

} // namespace Corvane::UpdateManager
