#include "corvaneusblib/src/DeviceRecord.h"

namespace Corvane::USB
{

bool DeviceRecord::HasHandle() const
{
    auto lock = LockHandleShared();
    return handle != nullptr;
}

UniqueDeviceIdentifier DeviceRecord::GetIdentifier() const
{
    std::lock_guard lock(infoMutex);
    return identifier;
}

void DeviceRecord::SetIdentifier(const UniqueDeviceIdentifier& value)
{
    std::lock_guard lock(infoMutex);
    identifier = value;
}

void DeviceRecord::SetSerial(const std::string& value)
{
    std::lock_guard lock(infoMutex);
    identifier.serial = value;
}

std::string DeviceRecord::GetManufacturer() const
{
    std::lock_guard lock(infoMutex);
    return manufacturer;
}

void DeviceRecord::SetManufacturer(const std::string& value)
{
    std::lock_guard lock(infoMutex);
    manufacturer = value;
}

std::string DeviceRecord::GetProduct() const
{
    std::lock_guard lock(infoMutex);
    return product;
}

void DeviceRecord::SetProduct(const std::string& value)
{
    std::lock_guard lock(infoMutex);
    product = value;
}

} // namespace Corvane::USB
