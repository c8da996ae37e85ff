#include "tools/devsim/AudioFunction.h"

#include "tools/devsim/DescriptorBuilder.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstring>

namespace Corvane::DevSim
{
namespace
{
constexpr uint8_t kCur = 1;
constexpr uint8_t kRange = 2;
constexpr uint8_t kMem = 3;
constexpr uint8_t kVendorMemWrite = 34;
constexpr uint8_t kVendorMemRead = 162;

// Memory written with the vendor pair lives apart from the MEM space.
uint32_t MemoryKey(uint8_t request, uint8_t entity, uint16_t address)
{
    const uint32_t space = (request == kVendorMemWrite || request == kVendorMemRead) ? 1u : 0u;
    return (space << 24) | (static_cast<uint32_t>(entity) << 16) | address;
}

int Reply(uint8_t* data, uint16_t length, const std::vector<uint8_t>& bytes)
{
    const size_t n = std::min<size_t>(length, bytes.size());
    if (n > 0)
        std::memcpy(data, bytes.data(), n);
    return static_cast<int>(n);
}
} // namespace

AudioFunction::AudioFunction(const DeviceProfile& profile, uint8_t rateEntity, bool clocks)
    : rateEntity(rateEntity), clocks(clocks), rate(profile.sampleRate), rates(profile.rates)
{
    if (rates.empty())
        for (uint32_t r : {44100u, 48000u, 88200u, 96000u, 176400u, 192000u})
            rates.push_back({r, r, 0});
    if (!RateSupported(rate))
        rate = rates.front().minimum;
}

std::vector<uint8_t> AudioFunction::ControlDescriptors(StringTable& strings) const
{
    if (!clocks)
        return DescriptorBuilder::AudioControlBlock({});
    static const char* const kNames[kSourceCount] = {"CORVANE Internal", "CORVANE ADAT",
                                                     "CORVANE Word Clock"};
    std::vector<std::vector<uint8_t>> entities;
    std::vector<uint8_t> inputs;
    for (uint8_t i = 0; i < kSourceCount; ++i)
    {
        entities.push_back(DescriptorBuilder::ClockSource(kFirstSource + i, strings.Add(kNames[i])));
        inputs.push_back(kFirstSource + i);
    }
    entities.push_back(
        DescriptorBuilder::ClockSelector(kSelector, inputs, strings.Add("CORVANE Clock Selector")));
    entities.push_back(
        DescriptorBuilder::ClockMultiplier(kMultiplier, kFirstSource, strings.Add("Clock Multiplier")));
    if (rateEntity != 0)
        entities.push_back(DescriptorBuilder::ClockSource(rateEntity, strings.Add("CORVANE Device Clock")));
    return DescriptorBuilder::AudioControlBlock(entities);
}

bool AudioFunction::IsSource(uint8_t entity) const
{
    return clocks && ((entity >= kFirstSource && entity < kFirstSource + kSourceCount) ||
                      (rateEntity != 0 && entity == rateEntity));
}

bool AudioFunction::RateSupported(uint32_t r) const
{
    for (const auto& range : rates)
    {
        if (r < range.minimum || r > range.maximum)
            continue;
        if (range.resolution == 0 ? r == range.minimum : (r - range.minimum) % range.resolution == 0)
            return true;
    }
    return false;
}

int AudioFunction::Handle(const ControlSetup& setup, uint8_t* data)
{
    const uint8_t entity = static_cast<uint8_t>(setup.index >> 8);
    const uint8_t control = static_cast<uint8_t>(setup.value >> 8);
    switch (setup.request)
    {
    case kCur:
        return HandleCur(setup, entity, control, data);
    case kRange:
        return HandleRange(setup, entity, control, data);
    case kMem:
    case kVendorMemRead:
    case kVendorMemWrite:
        if (setup.request == kVendorMemRead && !setup.IsIn())
            return LIBUSB_ERROR_PIPE;
        if (setup.request == kVendorMemWrite && setup.IsIn())
            return LIBUSB_ERROR_PIPE;
        if (image && setup.request == kMem && entity == imageEntity)
            return setup.IsIn() ? image->Read(setup.value, data, setup.length)
                                : image->Write(setup.value, data, setup.length);
        if (setup.IsIn())
        {
            const auto bytes = ReadMemory(setup.request, entity, setup.value, setup.length);
            return Reply(data, setup.length, bytes);
        }
        WriteMemory(setup.request, entity, setup.value, std::vector<uint8_t>(data, data + setup.length));
        return setup.length;
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

int AudioFunction::HandleCur(const ControlSetup& setup, uint8_t entity, uint8_t control, uint8_t* data)
{
    if (entity == kSelector && clocks && control == 1)
    {
        if (setup.IsIn())
            return Reply(data, setup.length, {selected});
        if (setup.length != 1 || !SelectClock(data[0] - 1))
            return LIBUSB_ERROR_PIPE;
        return 1;
    }
    if (entity == kMultiplier && clocks && (control == 1 || control == 2))
        return setup.IsIn() ? Reply(data, setup.length, {1, 0}) : LIBUSB_ERROR_PIPE;
    if (!IsSource(entity))
        return LIBUSB_ERROR_PIPE;
    if (control == 1)
    {
        if (setup.IsIn())
            return Reply(data, setup.length,
                         {static_cast<uint8_t>(rate), static_cast<uint8_t>(rate >> 8),
                          static_cast<uint8_t>(rate >> 16), static_cast<uint8_t>(rate >> 24)});
        if (setup.length != 4)
            return LIBUSB_ERROR_PIPE;
        const uint32_t r =
            data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
        return SetSampleRate(r) ? 4 : LIBUSB_ERROR_PIPE;
    }
    if (control == 2 && setup.IsIn())
    {
        const bool ok = entity == rateEntity || valid[entity - kFirstSource];
        return Reply(data, setup.length, {static_cast<uint8_t>(ok ? 1 : 0)});
    }
    return LIBUSB_ERROR_PIPE;
}

int AudioFunction::HandleRange(const ControlSetup& setup, uint8_t entity, uint8_t control, uint8_t* data)
{
    if (!setup.IsIn() || !IsSource(entity) || control != 1)
        return LIBUSB_ERROR_PIPE;
    std::vector<uint8_t> block = {static_cast<uint8_t>(rates.size()),
                                  static_cast<uint8_t>(rates.size() >> 8)};
    for (const auto& r : rates)
        for (uint32_t v : {r.minimum, r.maximum, r.resolution})
            for (int shift = 0; shift < 32; shift += 8)
                block.push_back(static_cast<uint8_t>(v >> shift));
    return Reply(data, setup.length, block);
}

void AudioFunction::AttachImage(uint8_t entity, ParameterImage state)
{
    imageEntity = entity;
    image = std::move(state);
}

bool AudioFunction::SetSampleRate(uint32_t r)
{
    if (!clocks || !RateSupported(r))
        return false;
    rate = r;
    return true;
}

bool AudioFunction::SelectClock(int index)
{
    if (!clocks || index < 0 || index >= kSourceCount)
        return false;
    selected = static_cast<uint8_t>(index + 1);
    return true;
}

bool AudioFunction::SetClockValid(int index, bool isValid)
{
    if (index < 0 || index >= kSourceCount)
        return false;
    valid[index] = isValid;
    return true;
}

void AudioFunction::WriteMemory(uint8_t request, uint8_t entity, uint16_t address,
                                const std::vector<uint8_t>& bytes)
{
    memory[MemoryKey(request, entity, address)] = bytes;
}

std::vector<uint8_t> AudioFunction::ReadMemory(uint8_t request, uint8_t entity, uint16_t address,
                                               size_t length) const
{
    std::vector<uint8_t> out(length, 0);
    const auto it = memory.find(MemoryKey(request, entity, address));
    if (it != memory.end())
        std::copy_n(it->second.begin(), std::min(length, it->second.size()), out.begin());
    return out;
}

} // namespace Corvane::DevSim
