#include "httploom/plugin/SlManagerDirectory.h"

#include "devicelib/SLDevice.h"
#include "devicelib/SLManager.h"
#include "httploom/plugin/SlDeviceAccess.h"

namespace Corvane::HttpLoom
{

SlManagerDirectory::SlManagerDirectory(const SonicLoomLib::SLManager& manager) : mManager(manager) {}

std::vector<LoomApi::DeviceDirectory::Connected> SlManagerDirectory::GetConnectedDevices() const
{
    const auto ids = mManager.GetConnectedDevices();
    const auto list = mManager.GetDeviceList();
    std::vector<Connected> connected;
    connected.reserve(ids.size());
    for (const auto& id : ids)
    {
        Connected entry{id.serial, nullptr};
        for (const auto& [listed, device] : list)
            if (listed == id)
            {
                if (device)
                    entry.device = std::make_shared<SlDeviceAccess>(device);
                break;
            }
        connected.push_back(std::move(entry));
    }
    return connected;
}

std::shared_ptr<LoomApi::DeviceAccess> SlManagerDirectory::FindBySerial(const std::string& serial) const
{
    for (const auto& [id, device] : mManager.GetDeviceList())
        if (id.serial == serial)
            return device ? std::make_shared<SlDeviceAccess>(device) : nullptr;
    return nullptr;
}

} // namespace Corvane::HttpLoom
