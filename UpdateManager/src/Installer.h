#pragma once

#include "UpdateManager/src/ProductKey.h"
#include "UpdateManager/src/ProductState.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// The installation record of one product: what to download and install, where it lies, and
// the product's state. The update manager fills it; the install thread borrows it and writes
// the outcome (state and message first, then the busy flag).
class Installer
{
public:
    // One downloadable part of a component-wise update.
    struct Component
    {
        std::string downloadUrl;
        std::string checksum;
        std::string localFile;
        std::uint32_t state = StateUnknown;
        std::string installedHash;
        std::string hash;
        bool sharedRecord = false;
        std::string kind;
        std::string name;
        std::string version;
    };

    Installer() = default;
    Installer(const Installer& other);
    Installer& operator=(const Installer& other);
    virtual ~Installer() = default;

    // Fills the installer from a product and computes its state from the two versions.
    void Reset(const ProductKey& key, const std::string& url, const std::string& checksum,
               const std::string& installerFile, const std::string& uninstallerFile, std::uint32_t state,
               const std::string& localVersion, const std::string& latestVersion);
    // The state from the versions and from what lies on disk.
    void ComputeStatus(const std::string& localVersion, const std::string& latestVersion);

    void AddComponent(const std::string& url, const std::string& checksum, const std::string& localFile,
                      std::uint32_t state, const std::string& installedHash, const std::string& hash,
                      bool sharedRecord, const std::string& kind, const std::string& name,
                      const std::string& version);
    void UpdateComponentState(Component& component) const;
    // True when the product is installed component by component instead of by its full installer.
    bool IsPatchInstall() const;

    std::uint32_t GetState() const { return state.load(std::memory_order_acquire); }
    void SetState(std::uint32_t value) { state.store(value, std::memory_order_release); }
    bool IsBusy() const { return busy.load(std::memory_order_acquire); }

    bool assigned = false;
    ProductKey productKey;
    std::string downloadUrl;
    std::string expectedChecksum;
    std::string installerFile;
    std::string uninstaller;
    std::uint64_t downloadedSize = 0;
    std::atomic<std::uint32_t> state{StateError};
    std::string errorText;
    bool silent = false;
    std::uint64_t formats = 0;
    std::atomic<bool> busy{false};
    std::string runNote;
    std::string extractionFolder;
    std::atomic<double> progress{-1.0};
    std::vector<Component> components;
    std::string selectedKind;
    std::vector<std::string> installedHashes;
};

} // namespace Corvane::UpdateManager
