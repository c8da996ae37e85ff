#pragma once

#include <cstdint>
#include <string>

namespace Corvane::USB
{

// The maker's USB vendor id, carried by every interface model.
constexpr uint16_t CorvaneVendorId = 0x2F1C;

// Vendor and product id of a USB device; -1 while not set.
class DeviceIdentifier
{
public:
    DeviceIdentifier() = default;
    DeviceIdentifier(int32_t vid, int32_t pid) : vid(vid), pid(pid) {}
    virtual ~DeviceIdentifier() = default;
    DeviceIdentifier(const DeviceIdentifier&) = default;
    DeviceIdentifier& operator=(const DeviceIdentifier&) = default;

    // "{ vid: 0x<hex>, pid: 0x<hex> }"
    virtual std::string ToString() const;

    int32_t vid = -1;
    int32_t pid = -1;
};

} // namespace Corvane::USB
