#pragma once

#include "corvaneusblib/src/DeviceFilter.h"

#include <cstdint>
#include <vector>

namespace Corvane::USB
{

// What CreateDeviceManager builds: type 0, 1 or 2 a libusb manager of that kind (0 loads the
// USB library, 1 installs the do-nothing binding, 2 keeps the installed one), 4 the manager
// without devices, anything else none.
struct DeviceManagerOptions
{
    int32_t type = 0;
    // Copied by the manager; empty accepts every product.
    const std::vector<DeviceFilter>* filters = nullptr;
    bool hotplug = false;
    // Only the maker's vendor id when listing; with hotplug also the callback's vendor filter.
    bool makerOnly = false;
};

} // namespace Corvane::USB
