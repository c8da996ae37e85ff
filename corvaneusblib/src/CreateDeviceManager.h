#pragma once

#include "corvaneusblib/src/DeviceManagerOptions.h"
#include "corvaneusblib/src/IDeviceManager.h"

#include <memory>

namespace Corvane::USB
{

// Makes the device manager the options ask for: a libusb manager for type 0, 1 or 2, the
// manager without devices for 4, none otherwise. Throws when the libusb binding cannot be made.
std::unique_ptr<IDeviceManager> CreateDeviceManager(const DeviceManagerOptions& options);

} // namespace Corvane::USB
