#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "devicelib/FwUpdate/UpdateWaits.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvane::USB
{
class IDeviceManager;
}

namespace Corvane::FwUpdate
{

class IUpdater;
class Progression;
struct PackageInfo;

// Writes firmware into a connected interface: a package image by image, or one raw image by
// DFU, with retries as configured, progress on the shared Progression and one UpdateResult.
// Finds the device and opens a device manager itself when the caller gives none.
class CorvaneUpdater
{
public:
    CorvaneUpdater();
    virtual ~CorvaneUpdater();
    CorvaneUpdater(const CorvaneUpdater&) = delete;
    CorvaneUpdater& operator=(const CorvaneUpdater&) = delete;

    int32_t Burn(const USB::UniqueDeviceIdentifier& device, const std::string& packagePath,
                 USB::IDeviceManager* manager, bool moreImagesFollow);
    int32_t UpdateWithDfu(const USB::UniqueDeviceIdentifier& device, const std::string& imagePath,
                          USB::IDeviceManager* manager);
    int32_t UpdateFromPackage(const USB::UniqueDeviceIdentifier& device, PackageInfo& info,
                              USB::IDeviceManager* manager, bool moreImagesFollow);

    // Opens a manager for the product id of device (mode: an UpdateMethod) and fills device from
    // the first connected device with that id. On failure owned and manager are left empty.
    static void FindDevice(std::unique_ptr<USB::IDeviceManager>& owned, USB::IDeviceManager*& manager,
                           USB::UniqueDeviceIdentifier& device, int32_t mode);

    std::string GetStatusText() const;
    // The status text of the current runner ("Update progress: N%"), empty without one.
    std::string GetRunnerStatusText() const;
    USB::UniqueDeviceIdentifier GetDevice() const;

    bool continueOnError = false;
    bool retryEnabled = false;
    int32_t retryCount = 5;
    std::wstring driverInterfaceId;
    int64_t delaySeconds = 0;
    Progression* progression;
    UpdateWaits waits;

private:
    void SetStatusText(std::string text);
    void ReplaceRunner(std::unique_ptr<IUpdater> runner, int32_t method);

    mutable std::mutex mutex;
    std::unique_ptr<IUpdater> updater;
    int32_t updaterMethod = 0;
    USB::UniqueDeviceIdentifier device;
    std::string statusText;
};

} // namespace Corvane::FwUpdate
