#include "corvaneusblib/src/UsbAudioDeviceClock.h"

#include "corvaneusblib/src/DescriptorCursor.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"

#include <optional>
#include <stdexcept>

namespace Corvane::USB
{

namespace
{

constexpr uint32_t kTimeoutMs = 100;
constexpr uint8_t kCsInterface = 0x24;
constexpr uint8_t kClockSource = 0x0A;
constexpr uint8_t kClockSelector = 0x0B;

// Looks through the class-specific bytes of an audio-control interface.
std::optional<std::pair<uint8_t, uint32_t>> ClockIn(const std::vector<uint8_t>& extra)
{
    std::optional<std::pair<uint8_t, uint32_t>> source;
    DescriptorCursor cursor(extra.data(), extra.size());
    try
    {
        while (!cursor.AtEnd())
        {
            const uint8_t* d = cursor.Current();
            const size_t length = d[0];
            if (length >= 5 && length <= cursor.Remaining() && d[1] == kCsInterface)
            {
                if (d[2] == kClockSelector && length == 7u + d[4])
                    return std::make_pair(d[3], static_cast<uint32_t>(d[4]));
                if (d[2] == kClockSource && length == 8 && !source)
                    source = std::make_pair(d[3], 1u);
            }
            cursor.Advance();
        }
    }
    catch (const std::out_of_range&)
    {
    }
    return source;
}

} // namespace

bool UsbAudioDeviceClock::FindClockEntity(ClockEntity& clock)
{
    const InterfaceDescriptor& own = usb.GetInterfaceDescriptor();
    if (auto found = ClockIn(own.extra))
    {
        clock = {own.bInterfaceNumber, found->first, found->second};
        return true;
    }
    auto generic = usb.GetGenericInterface();
    ConfigDescriptor config;
    if (!generic || generic->GetConfigDescriptor(config) != Success)
        return false;
    for (const auto& settings : config.interfaces)
    {
        for (const auto& setting : settings)
        {
            if (setting.bInterfaceClass != 1 || setting.bInterfaceSubClass != 1)
                continue;
            if (auto found = ClockIn(setting.extra))
            {
                clock = {setting.bInterfaceNumber, found->first, found->second};
                return true;
            }
        }
    }
    return false;
}

Platform::AudioDeviceClock::Identity UsbAudioDeviceClock::GetIdentity()
{
    Identity identity;
    if (DeviceRecord* record = usb.GetDeviceRecord())
    {
        const UniqueDeviceIdentifier id = record->GetIdentifier();
        identity.manufacturer = record->GetManufacturer();
        identity.deviceName = record->GetProduct();
        identity.uniqueId = id.serial.empty() ? id.locationId : id.serial;
        identity.vendorId = static_cast<uint16_t>(id.vid);
        identity.productId = static_cast<uint16_t>(id.pid);
    }
    return identity;
}

bool UsbAudioDeviceClock::ReadSampleRate(uint32_t& rate)
{
    ClockEntity clock;
    return FindClockEntity(clock) && usb.LibusbAudioInterface::GetSampleRate(clock.interface, clock.entity,
                                                                             rate, kTimeoutMs) == Success;
}

bool UsbAudioDeviceClock::WriteSampleRate(uint32_t rate)
{
    ClockEntity clock;
    return FindClockEntity(clock) && usb.LibusbAudioInterface::SetStreamFormat(clock.interface, clock.entity,
                                                                               rate, kTimeoutMs) == Success;
}

bool UsbAudioDeviceClock::ReadSupportedSampleRates(std::vector<uint32_t>& rates)
{
    ClockEntity clock;
    return FindClockEntity(clock) &&
           usb.LibusbAudioInterface::GetSupportedSampleRates(clock.interface, clock.entity, rates) == Success;
}

bool UsbAudioDeviceClock::ReadClockSourceCount(uint32_t& count)
{
    ClockEntity clock;
    if (!FindClockEntity(clock))
        return false;
    count = clock.sourceCount;
    return true;
}

bool UsbAudioDeviceClock::ReadSelectedClock(uint32_t& index)
{
    ClockEntity clock;
    uint8_t selected = 0;
    if (!FindClockEntity(clock) || usb.LibusbAudioInterface::GetSelectedClock(
                                       clock.interface, clock.entity, selected, kTimeoutMs) != Success)
        return false;
    index = selected;
    return true;
}

bool UsbAudioDeviceClock::WriteSelectedClock(uint32_t index)
{
    ClockEntity clock;
    return FindClockEntity(clock) && index <= 0xFF &&
           usb.LibusbAudioInterface::SetSelectedClock(clock.interface, clock.entity,
                                                      static_cast<uint8_t>(index), kTimeoutMs) == Success;
}

} // namespace Corvane::USB
