#pragma once

#include "platform/coreaudio/AudioDeviceClock.h"

#include <cstdint>

namespace Corvane::USB
{

class LibusbAudioInterface;

// Lets the platform layer present a USB audio device as the platform's audio device: its
// clock is reached through the audio-class requests of the device's own audio interface.
class UsbAudioDeviceClock : public Platform::AudioDeviceClock
{
public:
    explicit UsbAudioDeviceClock(LibusbAudioInterface& usb) : usb(usb) {}

    Identity GetIdentity() override;
    bool ReadSampleRate(uint32_t& rate) override;
    bool WriteSampleRate(uint32_t rate) override;
    bool ReadSupportedSampleRates(std::vector<uint32_t>& rates) override;
    bool ReadClockSourceCount(uint32_t& count) override;
    bool ReadSelectedClock(uint32_t& index) override;
    bool WriteSelectedClock(uint32_t index) override;

private:
    struct ClockEntity
    {
        uint8_t interface = 0;
        uint8_t entity = 0;
        uint32_t sourceCount = 0;
    };
    // The device's main clock: its first clock selector, else its first clock source.
    bool FindClockEntity(ClockEntity& clock);

    LibusbAudioInterface& usb;
};

} // namespace Corvane::USB
