#include "corvaneusblib/src/LibusbAudioInterface.h"

#include "corvaneusblib/src/DescriptorCursor.h"
#include "corvaneusblib/src/LibusbInterface.h"
#include "logging/Log.h"

#include <limits>
#include <stdexcept>

namespace Corvane::USB
{

namespace
{

constexpr uint8_t kCsInterface = 0x24;
constexpr uint8_t kClockSource = 0x0A;
constexpr uint8_t kClockSelector = 0x0B;
constexpr uint8_t kClockMultiplier = 0x0C;
constexpr uint8_t kAudioClass = 1;
constexpr uint8_t kAudioControlSubClass = 1;
constexpr uint32_t kAlternateSettingTimeoutMs = 100;
constexpr uint32_t kResolveTimeoutMs = 100;
constexpr uint32_t kRangeTimeoutMs = 50;
constexpr uint32_t kClockInfoTimeoutMs = 500;
constexpr uint16_t kEnglishUs = 0x0409;
// A device cannot make us list more rates than any real clock offers.
constexpr size_t kMaxSampleRates = 1024;
const std::string kMakerPrefix = "CORVANE ";

bool IsSource(const std::vector<uint8_t>& d)
{
    return d.size() == 8 && d[2] == kClockSource;
}

bool IsSelector(const std::vector<uint8_t>& d)
{
    return d.size() >= 5 && d[2] == kClockSelector && d.size() == 7u + d[4];
}

} // namespace

std::vector<uint32_t> ExpandSampleRateRanges(const std::vector<AudioInterface::RangeEntry>& ranges)
{
    std::vector<uint32_t> rates;
    for (const auto& range : ranges)
    {
        if (rates.size() >= kMaxSampleRates)
            break;
        if (range.resolution == 0)
        {
            rates.push_back(range.minimum);
            continue;
        }
        if (range.maximum < range.minimum)
            continue;
        uint64_t value = range.minimum;
        while (value <= range.maximum && rates.size() < kMaxSampleRates)
        {
            rates.push_back(static_cast<uint32_t>(value));
            value += range.resolution;
            if (value > std::numeric_limits<uint32_t>::max())
                break;
        }
    }
    return rates;
}

LibusbAudioInterface::LibusbAudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                                           uint32_t pollPeriodMs)
    : AudioInterface(descriptor, record, pollPeriodMs)
{
}

LibusbAudioInterface::~LibusbAudioInterface()
{
    // The poll thread calls this object's operations: it must end before they go.
    EndPolling();
}

DeviceStatus LibusbAudioInterface::Open(const NativeDeviceRef& ref)
{
    auto fresh = std::make_shared<LibusbInterface>(deviceRecord, ref.device);
    auto previous = SetGenericInterface(fresh);
    // The device handle is shared with the other functions of the device: dropping the
    // previous generic interface must not close it under them.
    if (auto* old = dynamic_cast<LibusbInterface*>(previous.get()); old != nullptr && openStatus == Success)
        old->Unbind();
    previous.reset();

    if (openStatus != Success)
        openStatus = fresh->Open();
    else
        WriteLog("usb", ELogLevel::Info, "Interface already openned.");
    return openStatus;
}

void LibusbAudioInterface::Close()
{
    auto generic = GetGenericInterface();
    if (generic && openStatus == Success && generic->Close() == Success)
        openStatus = GenericFailure;
}

DeviceStatus LibusbAudioInterface::GetEntityDescriptor(uint8_t interface, uint8_t alternateSetting,
                                                       uint8_t entity, std::vector<uint8_t>& bytes,
                                                       InterfaceDescriptor* interfaceOut)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    ConfigDescriptor config;
    const DeviceStatus status = generic->GetConfigDescriptor(config);
    if (status != Success)
        return status;
    const InterfaceDescriptor* found = nullptr;
    for (const auto& settings : config.interfaces)
    {
        for (const auto& setting : settings)
        {
            if (setting.bInterfaceNumber == interface && setting.bAlternateSetting == alternateSetting)
                found = &setting;
        }
    }
    if (found == nullptr)
        return EntityNotFound;
    if (found->bInterfaceClass != kAudioClass || found->bInterfaceSubClass != kAudioControlSubClass)
        return InvalidParameter;

    DescriptorCursor cursor(found->extra.data(), found->extra.size());
    try
    {
        while (!cursor.AtEnd())
        {
            const uint8_t* d = cursor.Current();
            const size_t length = d[0];
            if (length >= 4 && length <= cursor.Remaining() && d[3] == entity)
            {
                bytes.assign(d, d + length);
                if (interfaceOut != nullptr)
                    *interfaceOut = *found;
                return Success;
            }
            cursor.Advance();
        }
    }
    catch (const std::out_of_range&)
    {
        // A broken block holds nothing we can trust.
    }
    return EntityNotFound;
}

DeviceStatus LibusbAudioInterface::ReadEntity(uint8_t interface, uint8_t entity, std::vector<uint8_t>& bytes,
                                              InterfaceDescriptor* interfaceOut)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    uint8_t alternateSetting = 0;
    const DeviceStatus status =
        generic->GetAlternateSetting(interface, alternateSetting, kAlternateSettingTimeoutMs);
    if (status != Success)
        return status;
    return GetEntityDescriptor(interface, alternateSetting, entity, bytes, interfaceOut);
}

DeviceStatus LibusbAudioInterface::ResolveClockSource(uint8_t interface, uint8_t clockEntity, uint8_t& source,
                                                      uint32_t timeout)
{
    std::vector<uint8_t> d;
    DeviceStatus status = ReadEntity(interface, clockEntity, d, nullptr);
    if (status != Success)
        return status;
    if (d.size() < 5 || d[1] != kCsInterface)
        return GenericFailure;
    if (IsSource(d))
    {
        source = clockEntity;
        return Success;
    }
    if (!IsSelector(d))
        return GenericFailure;
    uint32_t selected = 0;
    status = GetCurrentValue(interface, clockEntity, ClockSelectorControl, 0, selected, timeout);
    if (status != Success)
        return status;
    const uint8_t inputs = d[4];
    // Inputs are numbered from 1; 0 is outside the standard as much as a number past the last input.
    if (selected == 0 || selected > inputs)
        return BadDeviceResponse;
    source = d[4 + selected];
    return Success;
}

DeviceStatus LibusbAudioInterface::GetSampleRate(uint8_t interface, uint8_t clockEntity, uint32_t& rate,
                                                 uint32_t timeout)
{
    uint8_t source = 0;
    const DeviceStatus status = ResolveClockSource(interface, clockEntity, source, timeout);
    if (status != Success)
        return status;
    return GetCurrentValue(interface, source, SamplingFrequencyControl, 0, rate, timeout);
}

DeviceStatus LibusbAudioInterface::SetStreamFormat(uint8_t interface, uint8_t clockEntity, uint32_t rate,
                                                   uint32_t timeout)
{
    uint8_t source = 0;
    const DeviceStatus status = ResolveClockSource(interface, clockEntity, source, timeout);
    if (status != Success)
        return status;
    return SetCurrentValue(interface, source, SamplingFrequencyControl, 0, rate, timeout);
}

DeviceStatus LibusbAudioInterface::GetSupportedSampleRates(uint8_t interface, uint8_t clockEntity,
                                                           std::vector<uint32_t>& rates)
{
    uint8_t source = 0;
    DeviceStatus status = ResolveClockSource(interface, clockEntity, source, kResolveTimeoutMs);
    if (status != Success)
        return status;
    std::vector<RangeEntry> ranges;
    status = GetRange(interface, source, SamplingFrequencyControl, 0, ranges, kRangeTimeoutMs);
    if (status != Success)
        return status;
    rates = ExpandSampleRateRanges(ranges);
    return Success;
}

DeviceStatus LibusbAudioInterface::GetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t& index,
                                                    uint32_t timeout)
{
    std::vector<uint8_t> d;
    const DeviceStatus status = ReadEntity(interface, clockEntity, d, nullptr);
    if (status != Success)
        return status;
    if (d.size() >= 3 && d[2] == kClockSelector)
    {
        uint32_t selected = 0;
        const DeviceStatus read =
            GetCurrentValue(interface, clockEntity, ClockSelectorControl, 0, selected, timeout);
        index = static_cast<uint8_t>(selected - 1);
        return read;
    }
    if (d.size() >= 3 && d[2] == kClockSource)
    {
        index = 0;
        return Success;
    }
    return InvalidParameter;
}

DeviceStatus LibusbAudioInterface::SetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t index,
                                                    uint32_t timeout)
{
    std::vector<uint8_t> d;
    const DeviceStatus status = ReadEntity(interface, clockEntity, d, nullptr);
    if (status != Success)
        return status;
    if (d.size() >= 3 && d[2] == kClockSelector)
        return SetCurrentValue(interface, clockEntity, ClockSelectorControl, 0,
                               static_cast<uint32_t>(index) + 1, timeout);
    if (d.size() >= 3 && d[2] == kClockSource)
        return Success;
    return InvalidParameter;
}

DeviceStatus LibusbAudioInterface::GetSupportedClockSources(uint8_t interface, uint8_t clockEntity,
                                                            std::vector<std::string>& names)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    uint8_t alternateSetting = 0;
    DeviceStatus status =
        generic->GetAlternateSetting(interface, alternateSetting, kAlternateSettingTimeoutMs);
    if (status != Success)
        return status;
    std::vector<uint8_t> d;
    InterfaceDescriptor controlInterface;
    status = GetEntityDescriptor(interface, alternateSetting, clockEntity, d, &controlInterface);
    if (status != Success)
        return status;
    if (d.size() < 5 || d[1] != kCsInterface)
        return GenericFailure;

    struct Source
    {
        uint8_t id;
        uint8_t nameIndex;
        bool valid;
        uint32_t rate;
    };
    // Validity and rate never fail the listing: an unreadable source counts as invalid.
    auto readClockInfo = [&](uint8_t id, bool& valid, uint32_t& rate)
    {
        uint32_t validity = 0;
        valid = GetCurrentValue(interface, id, ClockValidityControl, 0, validity, kClockInfoTimeoutMs) ==
                    Success &&
                validity != 0;
        if (GetCurrentValue(interface, id, SamplingFrequencyControl, 0, rate, kClockInfoTimeoutMs) != Success)
            rate = 0;
    };
    std::vector<Source> sources;
    if (IsSource(d))
    {
        Source source{clockEntity, d[7], false, 0};
        readClockInfo(clockEntity, source.valid, source.rate);
        sources.push_back(source);
    }
    else if (IsSelector(d))
    {
        for (uint8_t input = 0; input < d[4]; ++input)
        {
            Source source{d[5 + input], 0, false, 0};
            readClockInfo(source.id, source.valid, source.rate);
            std::vector<uint8_t> own;
            if (GetEntityDescriptor(interface, alternateSetting, source.id, own, nullptr) != Success)
                continue;
            if (own.size() <= 4 || own[1] != kCsInterface)
                continue;
            if (IsSource(own))
                source.nameIndex = own[7];
            else if (own[2] == kClockMultiplier && own.size() == 7)
                source.nameIndex = own[6];
            else if (IsSelector(own))
                source.nameIndex = own.back();
            else
                continue;
            sources.push_back(source);
        }
    }
    else
    {
        return GenericFailure;
    }

    names.clear();
    for (const auto& source : sources)
    {
        if (source.nameIndex == 0)
            continue;
        std::string name;
        status = generic->GetStringDescriptor(name, source.nameIndex, kEnglishUs);
        if (status != Success)
            return status;
        if (auto at = name.find(kMakerPrefix); at != std::string::npos)
            name.erase(at, kMakerPrefix.size());
        name += source.valid ? " (" + std::to_string(source.rate) + ")" : std::string(" (Invalid)");
        names.push_back(name);
    }
    return Success;
}

DeviceStatus LibusbAudioInterface::GetASIOBufferSize(uint8_t, uint8_t, uint32_t&, uint32_t)
{
    return GenericFailure;
}

DeviceStatus LibusbAudioInterface::SetASIOBufferSize(uint8_t, uint8_t, uint32_t, uint32_t)
{
    return GenericFailure;
}

DeviceStatus LibusbAudioInterface::GetASIOSafeMode(uint8_t, uint8_t, uint32_t&, uint32_t)
{
    return GenericFailure;
}

DeviceStatus LibusbAudioInterface::SetASIOSafeMode(uint8_t, uint8_t, uint32_t, uint32_t)
{
    return GenericFailure;
}

} // namespace Corvane::USB
