#include "devicelib/SLDevice.h"

#include "logging/Log.h"

namespace Corvane::SonicLoomLib
{

using USB::AudioInterface;
using USB::DeviceStatus;
using Iface = std::shared_ptr<AudioInterface>;

namespace
{
constexpr uint8_t kAsioInterface = 6;
constexpr uint8_t kAsioBufferUnit = 0;
constexpr uint8_t kAsioSafeModeUnit = 1;
} // namespace

const std::unordered_map<float, int> SLDevice::kSampleRateStreamFormat = {
    {44100.0f, 1}, {48000.0f, 1}, {88200.0f, 2}, {96000.0f, 2}, {176400.0f, 3}, {192000.0f, 3}};

bool SLDevice::GetAButtonState(uint16_t&)
{
    return false;
}

bool SLDevice::WriteIdentityString(std::string)
{
    return false;
}

bool SLDevice::GetParam(const char*, size_t, uint16_t, void*, uint8_t)
{
    return false;
}

bool SLDevice::SetParam(const char*, size_t, uint16_t, const void*, uint8_t)
{
    return false;
}

bool SLDevice::SetSampleRate(unsigned rate, unsigned timeoutMs)
{
    return CallFromInterface<DeviceStatus>(
               [&](Iface& iface)
               { return iface->SetStreamFormat(0, kClockEntity, rate, timeoutMs); }) == USB::Success;
}

unsigned SLDevice::GetSampleRate() const
{
    auto iface = audioInterface.lock();
    if (!iface)
        return 0;
    uint32_t rate = 0;
    return iface->GetSampleRate(0, GetEntityId(), rate, 0) == USB::Success ? rate : 0;
}

bool SLDevice::SetStreamFormatAndSampleRate(unsigned rate, unsigned timeoutMs)
{
    if (rate == GetSampleRate())
        return true;
    if (kSampleRateStreamFormat.count(static_cast<float>(rate)) == 0)
    {
        WriteLog("param", ELogLevel::Error, "Couldn't find the StreamFormat for SampleRate: ", rate);
        return false;
    }
    const DeviceStatus status = CallFromInterface<DeviceStatus>(
        [&](Iface& iface) { return iface->SetStreamFormat(0, kClockEntity, rate, timeoutMs); });
    if (status == USB::Success)
        return true;
    WriteLog("param", ELogLevel::Error, "Couldn't set sample rate: ", rate);
    return false;
}

bool SLDevice::SetClockSource(uint8_t clockEntity, uint8_t index, unsigned timeoutMs)
{
    return CallFromInterface<DeviceStatus>(
               [&](Iface& iface)
               { return iface->SetSelectedClock(0, clockEntity, index, timeoutMs); }) == USB::Success;
}

bool SLDevice::SetClockSource(uint8_t index)
{
    return SetClockSource(kClockEntity, index, 0);
}

bool SLDevice::SetASIOBufferSize(unsigned size)
{
    return CallFromInterface<DeviceStatus>(
               [&](Iface& iface) {
                   return iface->SetASIOBufferSize(kAsioInterface, kAsioBufferUnit, size, 0);
               }) == USB::Success;
}

bool SLDevice::SetASIOSafeMode(bool on)
{
    return CallFromInterface<DeviceStatus>(
               [&](Iface& iface) {
                   return iface->SetASIOSafeMode(kAsioInterface, kAsioSafeModeUnit, on ? 1 : 0, 0);
               }) == USB::Success;
}

DeviceStatus SLDevice::GetSupportedSampleRates(uint8_t interface, uint8_t clockEntity,
                                               std::vector<unsigned>& rates)
{
    return CallFromInterface<DeviceStatus>(
        [&](Iface& iface)
        {
            std::vector<uint32_t> found;
            const DeviceStatus status = iface->GetSupportedSampleRates(interface, clockEntity, found);
            rates.assign(found.begin(), found.end());
            return status;
        });
}

std::vector<std::string> SLDevice::GetClockSources()
{
    std::vector<std::string> names;
    auto iface = audioInterface.lock();
    if (!iface || iface->GetSupportedClockSources(0, kClockEntity, names) != USB::Success)
        return {};
    return names;
}

bool SLDevice::HasAudioInterface(const std::weak_ptr<SLDevice>& device)
{
    auto locked = device.lock();
    if (!locked)
        return false;
    return locked->CallFromInterface<bool>([](Iface& iface) { return iface != nullptr; });
}

void SLDevice::AddSampleRateNotification(uint8_t entity, AudioInterface::PollFrequency frequency)
{
    CallFromInterface([&](Iface& iface) { iface->AddSampleRateNotification(entity, frequency); });
}

void SLDevice::AddSupportedClockSourceNotification(uint8_t entity, AudioInterface::PollFrequency frequency)
{
    CallFromInterface([&](Iface& iface) { iface->AddSupportedClockSourceNotification(entity, frequency); });
}

void SLDevice::AddClockSourceNotification(uint8_t entity, AudioInterface::PollFrequency frequency)
{
    CallFromInterface([&](Iface& iface) { iface->AddClockSourceNotification(entity, frequency); });
}

void SLDevice::AddMemoryBlockNotification(uint8_t entity, uint16_t address, uint16_t length,
                                          AudioInterface::PollFrequency frequency)
{
    CallFromInterface([&](Iface& iface)
                      { iface->AddMemoryBlockNotification(entity, address, length, frequency); });
}

void SLDevice::ClearNotifications()
{
    CallFromInterface([](Iface& iface) { iface->ClearNotifications(); });
}

void SLDevice::StartPolling()
{
    CallFromInterface([](Iface& iface) { iface->StartPolling(); });
}

void SLDevice::StopPolling()
{
    CallFromInterface([](Iface& iface) { iface->StopPolling(); });
}

} // namespace Corvane::SonicLoomLib
