#pragma once

#include "corvaneusblib/src/AudioInterface.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::USB
{

// The audio interface over USB alone: clock sources, selected clock and sample rates through
// USB Audio Class 2.0 requests to the clock entities that the audio-control interface
// describes. Base of the platform audio-device interface, which falls back on it.
class LibusbAudioInterface : public AudioInterface
{
public:
    static constexpr uint16_t SamplingFrequencyControl = 0x0401;
    static constexpr uint16_t ClockValidityControl = 0x0102;
    static constexpr uint16_t ClockSelectorControl = 0x0101;

    LibusbAudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                         uint32_t pollPeriodMs = DefaultPollPeriodMs);
    ~LibusbAudioInterface() override;

    DeviceStatus Open(const NativeDeviceRef& ref) override;
    void Close() override;

    DeviceStatus GetSupportedClockSources(uint8_t interface, uint8_t clockEntity,
                                          std::vector<std::string>& names) override;
    DeviceStatus GetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t& index,
                                  uint32_t timeout) override;
    DeviceStatus SetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t index,
                                  uint32_t timeout) override;
    DeviceStatus GetSupportedSampleRates(uint8_t interface, uint8_t clockEntity,
                                         std::vector<uint32_t>& rates) override;
    DeviceStatus GetSampleRate(uint8_t interface, uint8_t clockEntity, uint32_t& rate,
                               uint32_t timeout) override;
    DeviceStatus SetStreamFormat(uint8_t interface, uint8_t clockEntity, uint32_t rate,
                                 uint32_t timeout) override;
    DeviceStatus GetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t& value,
                                   uint32_t timeout) override;
    DeviceStatus SetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t value,
                                   uint32_t timeout) override;
    DeviceStatus GetASIOSafeMode(uint8_t interface, uint8_t unit, uint32_t& value, uint32_t timeout) override;
    DeviceStatus SetASIOSafeMode(uint8_t interface, uint8_t unit, uint32_t value, uint32_t timeout) override;

    // The class-specific descriptor of an entity of an audio-control interface.
    DeviceStatus GetEntityDescriptor(uint8_t interface, uint8_t alternateSetting, uint8_t entity,
                                     std::vector<uint8_t>& bytes, InterfaceDescriptor* interfaceOut);
    // The clock source that currently feeds a clock entity (the entity itself or a selector's input).
    DeviceStatus ResolveClockSource(uint8_t interface, uint8_t clockEntity, uint8_t& source,
                                    uint32_t timeout);

    DeviceStatus GetOpenStatus() const { return openStatus.load(); }

private:
    DeviceStatus ReadEntity(uint8_t interface, uint8_t entity, std::vector<uint8_t>& bytes,
                            InterfaceDescriptor* interfaceOut);

    std::atomic<DeviceStatus> openStatus{GenericFailure};
};

// Every rate a list of RANGE subranges offers, in order.
std::vector<uint32_t> ExpandSampleRateRanges(const std::vector<AudioInterface::RangeEntry>& ranges);

} // namespace Corvane::USB
