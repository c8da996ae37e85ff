#pragma once

#include "corvaneusblib/src/CommunicationType.h"
#include "corvaneusblib/src/DeviceRecord.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/IUsbGenericIface.h"
#include "corvaneusblib/src/InterfaceDescriptor.h"
#include "corvaneusblib/src/NativeDeviceRef.h"

#include <memory>

namespace Corvane::USB
{

// Common base of every USB function of a device (audio, bulk, DFU, loader): the function's
// interface descriptor, the device's shared record and the generic interface made when the
// function is opened. The generic interface is swapped atomically, so a request running on
// another thread keeps the one it started with.
class ICommunicationInterface
{
public:
    ICommunicationInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record)
        : interfaceDescriptor(descriptor), deviceRecord(record)
    {
    }
    virtual ~ICommunicationInterface() = default;
    ICommunicationInterface(const ICommunicationInterface&) = delete;
    ICommunicationInterface& operator=(const ICommunicationInterface&) = delete;

    virtual DeviceStatus Open(const NativeDeviceRef& ref) = 0;
    virtual void Close() = 0;
    virtual CommunicationType GetType() const = 0;
    // True when the device is open and has a platform uid.
    virtual bool IsOpened() const;

    const InterfaceDescriptor& GetInterfaceDescriptor() const { return interfaceDescriptor; }
    DeviceRecord* GetDeviceRecord() const { return deviceRecord; }
    std::shared_ptr<IUsbGenericIface> GetGenericInterface() const
    {
        return std::atomic_load(&genericInterface);
    }

protected:
    // Installs a new generic interface and hands back the previous one.
    std::shared_ptr<IUsbGenericIface> SetGenericInterface(std::shared_ptr<IUsbGenericIface> fresh)
    {
        return std::atomic_exchange(&genericInterface, std::move(fresh));
    }

    const InterfaceDescriptor interfaceDescriptor;
    DeviceRecord* const deviceRecord;

private:
    std::shared_ptr<IUsbGenericIface> genericInterface;
};

} // namespace Corvane::USB
