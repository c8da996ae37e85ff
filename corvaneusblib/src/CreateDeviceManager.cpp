#include "corvaneusblib/src/CreateDeviceManager.h"

#include "corvaneusblib/src/LibusbDeviceManager.h"
#include "corvaneusblib/src/NullDeviceManager.h"

namespace Corvane::USB
{

std::unique_ptr<IDeviceManager> CreateDeviceManager(const DeviceManagerOptions& options)
{
    switch (options.type)
    {
    case 0:
    case 1:
    case 2:
        return std::make_unique<LibusbDeviceManager>(
            options.type, options.filters != nullptr ? *options.filters : std::vector<DeviceFilter>(),
            options.hotplug, options.makerOnly);
    case NullDeviceManager::Kind:
        return std::make_unique<NullDeviceManager>();
    default:
        return nullptr;
    }
}

} // namespace Corvane::USB
