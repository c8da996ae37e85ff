#pragma once

#include "platform/coreaudio/AudioDeviceClock.h"
#include "platform/coreaudio/AudioObjectBackend.h"

#include <memory>
#include <mutex>

namespace Corvane::Platform
{

// The default audio-object service on Linux: it presents one USB audio device as the
// platform's only audio device. Rate and clock source go to the device's own clock; the
// buffer size, which only a host audio engine would use, is kept in memory.
class UsbClockAudioDevice : public AudioObjectBackend
{
public:
    static constexpr AudioObjectID DeviceObject = 2;
    static constexpr uint32_t DefaultBufferFrames = 256;
    static constexpr uint32_t BitsPerChannel = 24;

    explicit UsbClockAudioDevice(std::unique_ptr<AudioDeviceClock> clock);

    bool HasProperty(AudioObjectID object, const AudioObjectPropertyAddress& address) override;
    PlatformStatus GetPropertyDataSize(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                       uint32_t& size) override;
    PlatformStatus GetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                   uint32_t& size, void* data) override;
    PlatformStatus SetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                   uint32_t size, const void* data) override;

    // "<maker>:<manufacturer>:<device name>:<unique id>:<index>" and "<maker>:<vid hex>:<pid hex>".
    static std::string DeviceUid(const AudioDeviceClock::Identity& identity);
    static std::string ModelUid(const AudioDeviceClock::Identity& identity);

private:
    // The whole value of a property, or a failure status.
    PlatformStatus Read(AudioObjectID object, const AudioObjectPropertyAddress& address, std::string& bytes);

    std::unique_ptr<AudioDeviceClock> clock;
    std::mutex bufferMutex;
    uint32_t bufferFrames = DefaultBufferFrames;
};

} // namespace Corvane::Platform
