#pragma once

#include "corvaneusblib/src/CoreAudioDevice.h"
#include "corvaneusblib/src/CoreAudioDeviceInfo.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"

#include <memory>
#include <mutex>
#include <string>

namespace Corvane::Platform
{
class AudioObjectBackend;
}

namespace Corvane::USB
{

// The audio interface the system creates for every interface model: audio-class requests go
// over USB, while the selected clock, the nominal rate, the stream format and the buffer size
// go through the platform audio device that belongs to the same USB device. Without such a
// device the setters fall back to USB and the getters fail.
class CoreAudioInterface : public LibusbAudioInterface
{
public:
    // backend: the platform's audio-object service; by default one that presents this very
    // USB device through its audio-class clock requests.
    CoreAudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                       uint32_t pollPeriodMs = DefaultPollPeriodMs,
                       std::shared_ptr<Platform::AudioObjectBackend> backend = nullptr);
    ~CoreAudioInterface() override;

    DeviceStatus Open(const NativeDeviceRef& ref) override;
    void Close() override;
    DeviceStatus GetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t& index,
                                  uint32_t timeout) override;
    DeviceStatus SetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t index,
                                  uint32_t timeout) override;
    DeviceStatus GetSampleRate(uint8_t interface, uint8_t clockEntity, uint32_t& rate,
                               uint32_t timeout) override;
    DeviceStatus SetStreamFormat(uint8_t interface, uint8_t clockEntity, uint32_t rate,
                                 uint32_t timeout) override;
    DeviceStatus GetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t& value,
                                   uint32_t timeout) override;
    DeviceStatus SetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t value,
                                   uint32_t timeout) override;

    void FindPlatformDevice();
    CoreAudioDeviceInfo ParseDeviceUids(const std::string& deviceUid, const std::string& modelUid);
    bool HasPlatformDevice();

private:
    void FindPlatformDeviceLocked();
    // The platform device, searched for when none is known; false when there is none.
    bool PlatformDevice(Platform::AudioObjectID& id);

    std::shared_ptr<Platform::AudioObjectBackend> backend;
    std::mutex platformMutex;
    std::unique_ptr<CoreAudioDevice> platformDevice;
};

} // namespace Corvane::USB
