#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace Corvane::USB
{

// What all interface objects of one device share: the one libusb handle of the device and
// its identity and strings. Transfers hold the handle lock shared while they use the handle;
// opening and closing hold it exclusively, so a close never pulls the handle from under a transfer.
class DeviceRecord
{
public:
    explicit DeviceRecord(const UniqueDeviceIdentifier& identifier = {}, int32_t kind = 0)
        : kind(kind), identifier(identifier)
    {
    }
    DeviceRecord(const DeviceRecord&) = delete;
    DeviceRecord& operator=(const DeviceRecord&) = delete;

    std::shared_lock<std::shared_mutex> LockHandleShared() const { return std::shared_lock(handleMutex); }
    std::unique_lock<std::shared_mutex> LockHandleExclusive() const { return std::unique_lock(handleMutex); }
    // True while the device is open (takes the handle lock briefly).
    bool HasHandle() const;

    UniqueDeviceIdentifier GetIdentifier() const;
    void SetIdentifier(const UniqueDeviceIdentifier& value);
    void SetSerial(const std::string& value);
    std::string GetManufacturer() const;
    void SetManufacturer(const std::string& value);
    std::string GetProduct() const;
    void SetProduct(const std::string& value);

    // Guarded by the handle lock.
    libusb_device_handle* handle = nullptr;
    // The device manager's kind, given when the device object is made.
    const int32_t kind;

private:
    mutable std::shared_mutex handleMutex;
    mutable std::mutex infoMutex;
    UniqueDeviceIdentifier identifier;
    std::string manufacturer;
    std::string product;
};

} // namespace Corvane::USB
