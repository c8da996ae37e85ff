#pragma once

#include <cstddef>
#include <cstdint>

struct libusb_config_descriptor;

namespace Corvane::DevSim
{

// Turns the wire form of a configuration into libusb's configuration structures, as libusb
// does for a real device: class-specific descriptors become the "extra" bytes of the
// configuration, interface or endpoint they follow.
class ConfigParser
{
public:
    // Returns a configuration to release with Free, or null with a libusb error code in *error.
    static libusb_config_descriptor* Parse(const uint8_t* data, size_t size, int* error);
    static void Free(libusb_config_descriptor* config);
};

} // namespace Corvane::DevSim
