#pragma once

#include "corvaneusblib/src/CommunicationType.h"
#include "corvaneusblib/src/DeviceRecord.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/ICommunicationInterface.h"
#include "corvaneusblib/src/IUsbGenericIface.h"
#include "corvaneusblib/src/NativeDeviceRef.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Corvane::USB
{

// One connected and opened USB device as a device manager holds it: the shared device
// record, the main generic interface opened with the object, and one communication interface
// per kind that the active configuration offers (audio, vendor data, DFU, loader).
class Device
{
public:
    // The waits of CloseAllInterfaces for other holders of an interface.
    static constexpr int kCloseWaits = 9;
    static constexpr std::chrono::milliseconds kCloseWait{100};

    // Opens the device and discovers its interfaces; a device that cannot be opened keeps none.
    Device(const UniqueDeviceIdentifier& id, const NativeDeviceRef& native, int32_t kind,
           CommunicationType forcedType);
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Closes every communication interface (after a short wait for other holders); always Success.
    DeviceStatus CloseAllInterfaces();
    // The interface of that kind, opened with the device's native reference when it never
    // was; empty when the device has none or it cannot be opened. Serialised with closing.
    std::shared_ptr<ICommunicationInterface> OpenInterface(CommunicationType type);
    // The interface of that kind as discovered, opened or not.
    std::shared_ptr<ICommunicationInterface> GetInterface(CommunicationType type) const;
    bool HasInterfaces() const { return !interfaces.empty(); }

    const NativeDeviceRef& GetNativeDevice() const { return native; }
    DeviceRecord& GetRecord() { return *record; }
    UniqueDeviceIdentifier GetIdentifier() const { return record->GetIdentifier(); }
    IUsbGenericIface* GetMainInterface() const { return mainInterface.get(); }

private:
    void Discover();

    std::unique_ptr<DeviceRecord> record;
    NativeDeviceRef native;
    std::unique_ptr<IUsbGenericIface> mainInterface;
    std::unordered_map<int32_t, std::shared_ptr<ICommunicationInterface>> interfaces;
    CommunicationType forcedType;
    // Opening and closing of the interfaces, one at a time.
    std::mutex interfacesMutex;
};

} // namespace Corvane::USB
