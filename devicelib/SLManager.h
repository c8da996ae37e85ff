#pragma once

#include "corvaneusblib/src/CommunicationType.h"
#include "corvaneusblib/src/IDeviceManager.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "devicelib/SupportedProducts.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace Corvane::SonicLoomLib
{

class SLDevice;

// Owner of the device objects of all connected interfaces: it follows the USB device manager's
// arrivals and removals, builds the model's device object for each arrival, keeps the list of
// connected devices and tells its listeners when one has come (once ready) or gone.
class SLManager : public USB::IDeviceManager::ManagerListener
{
public:
    // Told of every announced arrival (true) and removal (false).
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) = 0;
    };

    using DeviceEntry = std::pair<USB::UniqueDeviceIdentifier, std::shared_ptr<SLDevice>>;

    // Interface kind forced open for a product.
    static const std::unordered_map<uint16_t, USB::CommunicationType> kDevicesForcedInterfaces;

    // Opens the USB device manager for productIds and makes the objects of the devices connected now.
    explicit SLManager(const std::set<uint16_t>& productIds);
    ~SLManager() override;
    SLManager(const SLManager&) = delete;
    SLManager& operator=(const SLManager&) = delete;

    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) override;

    // The device of the oldest entry with that serial number (exact); empty when that entry has none.
    std::weak_ptr<SLDevice> GetDevice(const std::string& serial) const;
    std::weak_ptr<SLDevice> GetDeviceById(const USB::UniqueDeviceIdentifier& id) const;
    std::set<USB::UniqueDeviceIdentifier> GetConnectedDevices() const;
    // A copy of the device list, in arrival order (the pointer is empty for entries without object).
    std::list<DeviceEntry> GetDeviceList() const;
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // The USB device manager under the device objects (the firmware update drives its DFU connection).
    USB::IDeviceManager* GetDeviceManager() const { return deviceManager.get(); }

private:
    std::unique_ptr<SLDevice> CreateDevice(const USB::UniqueDeviceIdentifier& id);
    void Announce(const USB::UniqueDeviceIdentifier& id, bool connected);

    std::unique_ptr<USB::IDeviceManager> deviceManager;
    std::set<USB::UniqueDeviceIdentifier> connectedIds;
    std::list<DeviceEntry> devices;
    std::list<Listener*> listeners;
    mutable std::mutex mutex;
};

} // namespace Corvane::SonicLoomLib
