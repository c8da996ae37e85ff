#pragma once

#include "corvaneusblib/src/CommunicationType.h"
#include "corvaneusblib/src/IDeviceManager.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Corvane::USB
{

class Device;
class ICommunicationInterface;
class ILibusb;

// The device manager over libusb: lists and opens the maker's devices that pass its product
// filter, follows arrivals and removals from the USB event thread, hands out their interfaces
// and runs the DFU connection (switch, wait for the device to come back, transfer, leave).
class LibusbDeviceManager : public IDeviceManager
{
public:
    static constexpr std::chrono::milliseconds DefaultDfuWait{30000};

    // Throws when the libusb binding cannot be made.
    LibusbDeviceManager(int32_t kind, std::vector<DeviceFilter> filters, bool hotplug, bool makerOnly);
    ~LibusbDeviceManager() override;

    void OnHotplugEvent(UniqueDeviceIdentifier& id, bool arrived) override;
    int32_t GetDeviceCount() override;
    std::set<UniqueDeviceIdentifier> GetDevices() override;
    bool IsDevicePresent(const UniqueDeviceIdentifier& id) override;
    bool IsProductPresent(uint16_t productId, uint16_t vendorId) override;
    std::weak_ptr<AudioInterface> GetAudioInterface(const UniqueDeviceIdentifier& id) override;
    std::weak_ptr<DfuInterface> GetDfuInterface(const UniqueDeviceIdentifier& id) override;
    std::weak_ptr<BulkInterface> GetBulkInterface(const UniqueDeviceIdentifier& id) override;
    std::weak_ptr<BulkInterface> GetCollageDataInterface(const UniqueDeviceIdentifier& id) override;
    std::weak_ptr<BulkInterface> GetRuredezevDataInterface(const UniqueDeviceIdentifier& id) override;
    std::weak_ptr<LoaderInterface> GetLoaderInterface(const UniqueDeviceIdentifier& id) override;
    DeviceStatus GetDeviceDescriptor(const std::string& uid, libusb_device_descriptor& out) override;
    DeviceStatus EnterDfuMode(const UniqueDeviceIdentifier& id) override;
    DeviceStatus StartDfuDownload(int32_t imageNumber, bool lastImage) override;
    DeviceStatus StartDfuUpload() override;
    DeviceStatus GetDfuStatus(DfuTransferStatus& out) override;
    DeviceStatus EndDfu(bool leaveDfuMode) override;
    bool IsInDfuMode() override;
    bool RefreshDevices() override;

    // How long EnterDfuMode waits for the device to come back in DFU mode.
    void SetDfuWait(std::chrono::milliseconds wait) { dfuWait = wait; }

private:
    void AddDevice(libusb_device* device, UniqueDeviceIdentifier& id);
    bool Accepts(uint16_t productId) const;
    std::shared_ptr<ICommunicationInterface> FindInterface(const UniqueDeviceIdentifier& id,
                                                           CommunicationType type);
    std::shared_ptr<DfuInterface> TargetDfuInterface();
    void TellListeners(const UniqueDeviceIdentifier& id, bool connected);

    std::map<std::string, std::unique_ptr<Device>> devices;
    std::thread worker;
    std::mutex dfuMutex;
    std::condition_variable dfuCondition;
    bool dfuDeviceFound = false;
    std::unique_ptr<UniqueDeviceIdentifier> dfuTarget;
    std::mutex devicesMutex;
    const bool makerOnly;
    const bool hotplug;
    std::chrono::milliseconds dfuWait = DefaultDfuWait;
    // The binding this manager initialised libusb with; it is given back to the same one.
    std::shared_ptr<ILibusb> binding;
};

} // namespace Corvane::USB
