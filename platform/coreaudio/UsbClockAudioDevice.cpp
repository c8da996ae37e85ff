#include "platform/coreaudio/UsbClockAudioDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Corvane::Platform
{

namespace
{

constexpr const char* kMaker = "SonicLoomUSB";

// The identification texts are colon-separated: a colon inside a field would shift the others.
std::string Field(std::string text)
{
    std::replace(text.begin(), text.end(), ':', '_');
    return text;
}

template <class T> std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

AudioStreamBasicDescription Format(double rate)
{
    constexpr uint32_t kChannels = 2;
    constexpr uint32_t kBytesPerSample = 4;
    AudioStreamBasicDescription format;
    format.mSampleRate = rate;
    format.mFormatID = FourCharCode("lpcm");
    format.mFramesPerPacket = 1;
    format.mChannelsPerFrame = kChannels;
    format.mBytesPerFrame = kChannels * kBytesPerSample;
    format.mBytesPerPacket = format.mBytesPerFrame;
    format.mBitsPerChannel = UsbClockAudioDevice::BitsPerChannel;
    return format;
}

bool IsDeviceProperty(uint32_t selector)
{
    switch (selector)
    {
    case kAudioDevicePropertyStreamConfiguration:
    case kAudioDevicePropertyDeviceUID:
    case kAudioDevicePropertyModelUID:
    case kAudioDevicePropertyNominalSampleRate:
    case kAudioDevicePropertyStreamFormats:
    case kAudioDevicePropertyStreamFormat:
    case kAudioDevicePropertyClockSources:
    case kAudioDevicePropertyClockSource:
    case kAudioDevicePropertyBufferFrameSize:
        return true;
    default:
        return false;
    }
}

} // namespace

UsbClockAudioDevice::UsbClockAudioDevice(std::unique_ptr<AudioDeviceClock> clock) : clock(std::move(clock)) {}

std::string UsbClockAudioDevice::DeviceUid(const AudioDeviceClock::Identity& identity)
{
    return std::string(kMaker) + ":" + Field(identity.manufacturer) + ":" + Field(identity.deviceName) + ":" +
           Field(identity.uniqueId) + ":1";
}

std::string UsbClockAudioDevice::ModelUid(const AudioDeviceClock::Identity& identity)
{
    char ids[16];
    std::snprintf(ids, sizeof(ids), "%x:%x", identity.vendorId, identity.productId);
    return std::string(kMaker) + ":" + ids;
}

bool UsbClockAudioDevice::HasProperty(AudioObjectID object, const AudioObjectPropertyAddress& address)
{
    if (object == kAudioObjectSystemObject)
        return address.mSelector == kAudioHardwarePropertyDevices;
    return object == DeviceObject && IsDeviceProperty(address.mSelector);
}

PlatformStatus UsbClockAudioDevice::Read(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                         std::string& bytes)
{
    if (object == kAudioObjectSystemObject)
    {
        if (address.mSelector != kAudioHardwarePropertyDevices)
            return StatusUnknownProperty;
        bytes = Bytes(DeviceObject);
        return StatusOk;
    }
    if (object != DeviceObject)
        return StatusBadObject;

    switch (address.mSelector)
    {
    case kAudioDevicePropertyStreamConfiguration:
    {
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0].mNumberChannels = 2;
        bytes = Bytes(list);
        return StatusOk;
    }
    case kAudioDevicePropertyDeviceUID:
        bytes = DeviceUid(clock->GetIdentity());
        return StatusOk;
    case kAudioDevicePropertyModelUID:
        bytes = ModelUid(clock->GetIdentity());
        return StatusOk;
    case kAudioDevicePropertyNominalSampleRate:
    {
        uint32_t rate = 0;
        if (!clock->ReadSampleRate(rate))
            return StatusHardwareError;
        bytes = Bytes(static_cast<double>(rate));
        return StatusOk;
    }
    case kAudioDevicePropertyStreamFormats:
    {
        std::vector<uint32_t> rates;
        if (!clock->ReadSupportedSampleRates(rates))
            return StatusHardwareError;
        bytes.clear();
        for (uint32_t rate : rates)
            bytes += Bytes(Format(rate));
        return StatusOk;
    }
    case kAudioDevicePropertyStreamFormat:
    {
        uint32_t rate = 0;
        if (!clock->ReadSampleRate(rate))
            return StatusHardwareError;
        bytes = Bytes(Format(rate));
        return StatusOk;
    }
    case kAudioDevicePropertyClockSources:
    {
        uint32_t count = 0;
        if (!clock->ReadClockSourceCount(count))
            return StatusHardwareError;
        bytes.clear();
        for (uint32_t id = 0; id < count; ++id)
            bytes += Bytes(id);
        return StatusOk;
    }
    case kAudioDevicePropertyClockSource:
    {
        uint32_t index = 0;
        if (!clock->ReadSelectedClock(index))
            return StatusHardwareError;
        bytes = Bytes(index);
        return StatusOk;
    }
    case kAudioDevicePropertyBufferFrameSize:
    {
        std::lock_guard lock(bufferMutex);
        bytes = Bytes(bufferFrames);
        return StatusOk;
    }
    default:
        return StatusUnknownProperty;
    }
}

PlatformStatus UsbClockAudioDevice::GetPropertyDataSize(AudioObjectID object,
                                                        const AudioObjectPropertyAddress& address,
                                                        uint32_t& size)
{
    std::string bytes;
    const PlatformStatus status = Read(object, address, bytes);
    if (status == StatusOk)
        size = static_cast<uint32_t>(bytes.size());
    return status;
}

PlatformStatus UsbClockAudioDevice::GetPropertyData(AudioObjectID object,
                                                    const AudioObjectPropertyAddress& address, uint32_t& size,
                                                    void* data)
{
    std::string bytes;
    const PlatformStatus status = Read(object, address, bytes);
    if (status != StatusOk)
        return status;
    if (size < bytes.size() || data == nullptr)
        return StatusBadSize;
    std::memcpy(data, bytes.data(), bytes.size());
    size = static_cast<uint32_t>(bytes.size());
    return StatusOk;
}

PlatformStatus UsbClockAudioDevice::SetPropertyData(AudioObjectID object,
                                                    const AudioObjectPropertyAddress& address, uint32_t size,
                                                    const void* data)
{
    if (object != DeviceObject)
        return StatusBadObject;
    if (data == nullptr)
        return StatusBadSize;
    switch (address.mSelector)
    {
    case kAudioDevicePropertyNominalSampleRate:
    {
        double rate = 0;
        if (size != sizeof(rate))
            return StatusBadSize;
        std::memcpy(&rate, data, sizeof(rate));
        return clock->WriteSampleRate(static_cast<uint32_t>(rate)) ? StatusOk : StatusHardwareError;
    }
    case kAudioDevicePropertyStreamFormat:
    {
        AudioStreamBasicDescription format;
        if (size != sizeof(format))
            return StatusBadSize;
        std::memcpy(&format, data, sizeof(format));
        std::vector<uint32_t> rates;
        if (!clock->ReadSupportedSampleRates(rates))
            return StatusHardwareError;
        const bool offered =
            std::any_of(rates.begin(), rates.end(),
                        [&](uint32_t rate) { return static_cast<double>(rate) == format.mSampleRate; });
        if (!offered || format.mBitsPerChannel != BitsPerChannel)
            return StatusBadValue;
        return clock->WriteSampleRate(static_cast<uint32_t>(format.mSampleRate)) ? StatusOk
                                                                                 : StatusHardwareError;
    }
    case kAudioDevicePropertyClockSource:
    {
        uint32_t index = 0;
        uint32_t count = 0;
        if (size != sizeof(index))
            return StatusBadSize;
        std::memcpy(&index, data, sizeof(index));
        if (!clock->ReadClockSourceCount(count))
            return StatusHardwareError;
        if (index >= count)
            return StatusBadValue;
        return clock->WriteSelectedClock(index) ? StatusOk : StatusHardwareError;
    }
    case kAudioDevicePropertyBufferFrameSize:
    {
        uint32_t frames = 0;
        if (size != sizeof(frames))
            return StatusBadSize;
        std::memcpy(&frames, data, sizeof(frames));
        if (frames == 0)
            return StatusBadValue;
        std::lock_guard lock(bufferMutex);
        bufferFrames = frames;
        return StatusOk;
    }
    default:
        return StatusUnknownProperty;
    }
}

} // namespace Corvane::Platform
