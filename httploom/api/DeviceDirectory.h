#pragma once

// The connected interfaces as the API core sees them: the host's device manager behind an
// adapter. Both operations are called from many threads and must read the manager under its
// own protection.

#include <memory>
#include <string>
#include <vector>

namespace Corvane::LoomApi
{

class DeviceAccess;

class DeviceDirectory
{
public:
    struct Connected
    {
        std::string serial;
        // Empty when the connected identifier has no live device object.
        std::shared_ptr<DeviceAccess> device;
    };

    virtual ~DeviceDirectory() = default;

    // One entry per connected identifier, in the identifiers' order.
    virtual std::vector<Connected> GetConnectedDevices() const = 0;
    // The device of the first list entry whose serial equals the text exactly; empty when none.
    virtual std::shared_ptr<DeviceAccess> FindBySerial(const std::string& serial) const = 0;
};

} // namespace Corvane::LoomApi
