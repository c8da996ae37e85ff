#pragma once

#include "corvaneusblib/src/DeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <iosfwd>
#include <string>

namespace Corvane::USB
{

// The identity of one connected device: the key of every device map and set, and the text
// that travels between the control center and the agent. uid is the platform's id, serial
// the serial-number string (filled on open), locationId where the device is plugged in.
class UniqueDeviceIdentifier : public DeviceIdentifier
{
public:
    UniqueDeviceIdentifier() = default;
    // For a device found through libusb; the descriptor is read through the binding.
    explicit UniqueDeviceIdentifier(libusb_device* device);
    UniqueDeviceIdentifier(libusb_device* device, const libusb_device_descriptor& descriptor);
    UniqueDeviceIdentifier(const UniqueDeviceIdentifier&) = default;
    UniqueDeviceIdentifier& operator=(const UniqueDeviceIdentifier&) = default;

    std::string ToString() const override;

    bool operator==(const UniqueDeviceIdentifier& other) const;
    bool operator!=(const UniqueDeviceIdentifier& other) const { return !(*this == other); }
    bool operator<(const UniqueDeviceIdentifier& other) const;

    std::string uid;
    std::string serial;
    std::string locationId;
};

// Bus number in lower-case hexadecimal without leading zeros (at least two digits for bus 0),
// then six port numbers in decimal, 0 past the device's port chain.
std::string GetLocationId(libusb_device* device);

std::ostream& operator<<(std::ostream& out, const UniqueDeviceIdentifier& id);
// Reads one line; a line in neither known form leaves the identifier unchanged. Throws
// std::invalid_argument or std::out_of_range for ids that are not 32-bit hexadecimal.
std::istream& operator>>(std::istream& in, UniqueDeviceIdentifier& id);

} // namespace Corvane::USB
