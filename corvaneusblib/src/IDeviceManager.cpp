#include "corvaneusblib/src/IDeviceManager.h"

namespace Corvane::USB
{

IDeviceManager::IDeviceManager(int32_t kind, std::vector<DeviceFilter> filters)
    : kind(kind), filters(std::move(filters))
{
}

IDeviceManager::~IDeviceManager() = default;

bool IDeviceManager::IsProductPresent(uint16_t, uint16_t)
{
    return false;
}

bool IDeviceManager::RefreshIdentifier(UniqueDeviceIdentifier& id)
{
    if (!IsDevicePresent(id))
        return false;
    const auto devices = GetDevices();
    const auto found = devices.find(id);
    if (found == devices.end())
        return false;
    const bool changed = !(*found == id);
    id.vid = found->vid;
    id.pid = found->pid;
    id.uid = found->uid;
    id.serial = found->serial;
    id.locationId = found->locationId;
    return changed;
}

void IDeviceManager::AddListener(ManagerListener* listener)
{
    std::lock_guard lock(listenersMutex);
    listeners.push_back(listener);
}

void IDeviceManager::RemoveListener(ManagerListener* listener)
{
    std::lock_guard lock(listenersMutex);
    listeners.remove(listener);
}

} // namespace Corvane::USB
