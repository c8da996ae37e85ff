#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform
{

// What a USB audio device offers the platform layer that presents it as an audio device:
// its identity and its clock (rate, rates offered, clock sources). Calls answer false when
// the device did not answer.
class AudioDeviceClock
{
public:
    struct Identity
    {
        std::string manufacturer;
        std::string deviceName;
        // Serial number, or where the device is plugged in when it has none.
        std::string uniqueId;
        uint16_t vendorId = 0;
        uint16_t productId = 0;
    };

    virtual ~AudioDeviceClock() = default;

    virtual Identity GetIdentity() = 0;
    virtual bool ReadSampleRate(uint32_t& rate) = 0;
    virtual bool WriteSampleRate(uint32_t rate) = 0;
    virtual bool ReadSupportedSampleRates(std::vector<uint32_t>& rates) = 0;
    virtual bool ReadClockSourceCount(uint32_t& count) = 0;
    virtual bool ReadSelectedClock(uint32_t& index) = 0;
    virtual bool WriteSelectedClock(uint32_t index) = 0;
};

} // namespace Corvane::Platform
