#pragma once

#include <cstdint>
#include <string>

namespace Corvane::USB
{

// What the platform's two identification texts of an audio device say about it; used to
// match a platform audio device with a USB device.
struct CoreAudioDeviceInfo
{
    std::string mUniqueId;
    std::string DeviceName;
    std::string Manufacturer;
    int32_t ProductId = 0;
    int32_t VendorId = 0;
};

} // namespace Corvane::USB
