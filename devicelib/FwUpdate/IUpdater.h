#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace Corvane::USB
{
class IDeviceManager;
}

namespace Corvane::FwUpdate
{

class Progression;
class UpdateParameters;

// What an updater gets to prepare for and release a device; it may update the identifier when
// the device comes back under another identity.
struct UpdaterContext
{
    USB::IDeviceManager* manager = nullptr;
    USB::UniqueDeviceIdentifier device;
    std::string version;
};

// A runner of one update method: writes one image per Run into the device and reports to the
// shared progression. The package run creates one per method and device.
class IUpdater
{
public:
    IUpdater(uint16_t productId, Progression* progression) : productId(productId), progression(progression) {}
    virtual ~IUpdater() = default;

    virtual int Setup(UpdaterContext& context) = 0;
    virtual int Teardown(UpdaterContext& context, bool final) = 0;
    // Returns an UpdateResult.
    virtual int32_t Run(const UpdateParameters& parameters) = 0;
    virtual int GetLastDeviceStatus() { return 0; }
    // Read by the GUI timer while the run writes it.
    virtual std::string GetStatusText() const
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        return statusText;
    }

protected:
    void SetStatusText(std::string text)
    {
        std::lock_guard<std::mutex> lock(statusMutex);
        statusText = std::move(text);
    }

    uint16_t productId;
    Progression* progression;

private:
    mutable std::mutex statusMutex;
    std::string statusText;
};

} // namespace Corvane::FwUpdate
