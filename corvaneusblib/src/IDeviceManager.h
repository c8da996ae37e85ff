#pragma once

#include "corvaneusblib/src/DeviceFilter.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/DfuTransferStatus.h"
#include "corvaneusblib/src/HotplugHandler.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Corvane::USB
{

class AudioInterface;
class BulkInterface;
class DfuInterface;
class LoaderInterface;

// The system's view of the USB bus: lists the connected devices that pass its filter, opens
// them, hands out their communication interfaces as weak references, tells its listeners of
// arrivals and removals and runs the DFU connection of one device at a time.
class IDeviceManager : public HotplugHandler::HotplugListener
{
public:
    // Told of every arrival (true) and removal (false), on the USB event thread.
    class ManagerListener
    {
    public:
        virtual ~ManagerListener() = default;
        virtual void DeviceConnectionChanged(const UniqueDeviceIdentifier& id, bool connected) = 0;
    };

    IDeviceManager(int32_t kind, std::vector<DeviceFilter> filters);
    ~IDeviceManager() override;

    void OnHotplugEvent(UniqueDeviceIdentifier& id, bool arrived) override = 0;
    virtual int32_t GetDeviceCount() = 0;
    virtual std::set<UniqueDeviceIdentifier> GetDevices() = 0;
    virtual bool IsDevicePresent(const UniqueDeviceIdentifier& id) = 0;
    virtual bool IsProductPresent(uint16_t productId, uint16_t vendorId);
    // Completes id from the listed device it stands for; true when that changed what id compares equal to.
    virtual bool RefreshIdentifier(UniqueDeviceIdentifier& id);
    virtual std::weak_ptr<AudioInterface> GetAudioInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual std::weak_ptr<DfuInterface> GetDfuInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual std::weak_ptr<BulkInterface> GetBulkInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual std::weak_ptr<BulkInterface> GetCollageDataInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual std::weak_ptr<BulkInterface> GetRuredezevDataInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual std::weak_ptr<LoaderInterface> GetLoaderInterface(const UniqueDeviceIdentifier& id) = 0;
    virtual DeviceStatus GetDeviceDescriptor(const std::string& uid, libusb_device_descriptor& out) = 0;
    virtual DeviceStatus EnterDfuMode(const UniqueDeviceIdentifier& id) = 0;
    virtual DeviceStatus StartDfuDownload(int32_t imageNumber, bool lastImage) = 0;
    virtual DeviceStatus StartDfuUpload() = 0;
    virtual DeviceStatus GetDfuStatus(DfuTransferStatus& out) = 0;
    virtual DeviceStatus EndDfu(bool leaveDfuMode) = 0;
    virtual bool IsInDfuMode() = 0;
    virtual bool RefreshDevices() = 0;

    // Appends a listener; it stays until the manager is destroyed or it removes itself.
    void AddListener(ManagerListener* listener);
    // Waits for a notification under way to end; afterwards the listener is never called again.
    void RemoveListener(ManagerListener* listener);
    int32_t GetKind() const { return kind; }
    const std::vector<DeviceFilter>& GetFilters() const { return filters; }

protected:
    std::mutex listenersMutex;
    std::list<ManagerListener*> listeners;
    const int32_t kind;
    const std::vector<DeviceFilter> filters;
    HotplugHandler hotplugHandler;
};

} // namespace Corvane::USB
