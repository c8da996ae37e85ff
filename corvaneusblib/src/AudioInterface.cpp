#include "corvaneusblib/src/AudioInterface.h"

#include "logging/Log.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

namespace Corvane::USB
{

namespace
{

constexpr uint8_t kDirectionIn = 0x80;
constexpr uint8_t kRecipientInterface = 0x01;
constexpr uint8_t kVendorIn = 0xC0;
constexpr uint8_t kVendorOut = 0x40;
constexpr uint8_t kRecipientMask = 0x1F;
constexpr uint32_t kMaxValueWidth = 4;
constexpr uint32_t kPolledReadTimeoutMs = 10;
constexpr uint32_t kMaxRangeBlock = 0xFFFF;

uint32_t ReadLittleEndian(const uint8_t* bytes, uint32_t width)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

void WriteLittleEndian(uint8_t* bytes, uint32_t width, uint32_t value)
{
    for (uint32_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

AudioInterface::AudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                               uint32_t pollPeriodMs)
    : ICommunicationInterface(descriptor, record), pollPeriodMs(pollPeriodMs)
{
}

AudioInterface::~AudioInterface()
{
    EndPolling();
}

void AudioInterface::EndPolling()
{
    if (pollingActive.load() || pollThread.joinable())
        StopPolling();
}

DeviceStatus AudioInterface::EntityRequestIn(uint8_t interface, uint8_t entity, uint8_t request,
                                             uint8_t valueHigh, uint8_t valueLow, uint16_t length,
                                             uint8_t* data, uint32_t& transferred, uint32_t timeout,
                                             uint8_t requestType)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    const auto bmRequestType = static_cast<uint8_t>(kDirectionIn | (requestType << 5) | kRecipientInterface);
    int32_t moved = 0;
    const DeviceStatus status = generic->OpenAndControlTransfer(
        bmRequestType, request, static_cast<uint16_t>((valueHigh << 8) | valueLow),
        static_cast<uint16_t>((entity << 8) | interface), length, data, moved, timeout);
    transferred = static_cast<uint32_t>(moved);
    return status;
}

DeviceStatus AudioInterface::EntityRequestOut(uint8_t interface, uint8_t entity, uint8_t request,
                                              uint8_t valueHigh, uint8_t valueLow, uint16_t length,
                                              uint8_t* data, uint32_t& transferred, uint32_t timeout,
                                              uint8_t requestType)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    const auto bmRequestType = static_cast<uint8_t>((requestType << 5) | kRecipientInterface);
    int32_t moved = 0;
    const DeviceStatus status = generic->OpenAndControlTransfer(
        bmRequestType, request, static_cast<uint16_t>((valueHigh << 8) | valueLow),
        static_cast<uint16_t>((entity << 8) | interface), length, data, moved, timeout);
    transferred = static_cast<uint32_t>(moved);
    return status;
}

DeviceStatus AudioInterface::VendorRequest(uint8_t direction, uint8_t recipient, uint8_t request,
                                           uint16_t value, uint16_t index, uint16_t length, uint8_t* data,
                                           uint32_t& transferred, uint32_t timeout)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return InvalidDevice;
    int32_t moved = 0;
    const DeviceStatus status =
        generic->OpenAndControlTransfer(static_cast<uint8_t>(direction | (recipient & kRecipientMask)),
                                        request, value, index, length, data, moved, timeout);
    transferred = static_cast<uint32_t>(moved);
    return status;
}

DeviceStatus AudioInterface::VendorRequestIn(uint8_t recipient, uint8_t request, uint16_t value,
                                             uint16_t index, uint16_t length, uint8_t* data,
                                             uint32_t& transferred, uint32_t timeout)
{
    return VendorRequest(kVendorIn, recipient, request, value, index, length, data, transferred, timeout);
}

DeviceStatus AudioInterface::VendorRequestOut(uint8_t recipient, uint8_t request, uint16_t value,
                                              uint16_t index, uint16_t length, uint8_t* data,
                                              uint32_t& transferred, uint32_t timeout)
{
    return VendorRequest(kVendorOut, recipient, request, value, index, length, data, transferred, timeout);
}

DeviceStatus AudioInterface::GetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                                  uint16_t length, uint8_t* data, uint32_t& transferred,
                                                  uint32_t timeout, uint8_t code)
{
    return GetAudioEntityMemory(interface, entity, address, length, data, transferred, timeout, code, 1);
}

DeviceStatus AudioInterface::GetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                                  uint16_t length, uint8_t* data, uint32_t& transferred,
                                                  uint32_t timeout, uint8_t code, uint8_t requestType)
{
    return EntityRequestIn(interface, entity, code, static_cast<uint8_t>(address >> 8),
                           static_cast<uint8_t>(address & 0xFF), length, data, transferred, timeout,
                           requestType);
}

DeviceStatus AudioInterface::SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                                  uint16_t length, uint8_t* data, uint32_t& transferred,
                                                  uint32_t timeout, uint8_t code)
{
    return SetAudioEntityMemory(interface, entity, static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), length, data, transferred, timeout,
                                code);
}

DeviceStatus AudioInterface::SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                                  uint16_t length, uint8_t* data, uint32_t& transferred,
                                                  uint32_t timeout, uint8_t code, uint8_t requestType)
{
    return SetAudioEntityMemory(interface, entity, static_cast<uint8_t>(address >> 8),
                                static_cast<uint8_t>(address & 0xFF), length, data, transferred, timeout,
                                code, requestType);
}

DeviceStatus AudioInterface::SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint8_t addressHigh,
                                                  uint8_t addressLow, uint16_t length, uint8_t* data,
                                                  uint32_t& transferred, uint32_t timeout, uint8_t code)
{
    return EntityRequestOut(interface, entity, code, addressHigh, addressLow, length, data, transferred,
                            timeout, 1);
}

DeviceStatus AudioInterface::SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint8_t addressHigh,
                                                  uint8_t addressLow, uint16_t length, uint8_t* data,
                                                  uint32_t& transferred, uint32_t timeout, uint8_t code,
                                                  uint8_t requestType)
{
    return EntityRequestOut(interface, entity, code, addressHigh, addressLow, length, data, transferred,
                            timeout, requestType);
}

DeviceStatus AudioInterface::GetCurrentValue(uint8_t interface, uint8_t entity, uint16_t control,
                                             uint8_t channel, uint32_t& value, uint32_t timeout)
{
    const uint32_t width = control >> 8;
    if (width > kMaxValueWidth)
        return NotSupported;
    std::array<uint8_t, kMaxValueWidth> buffer{};
    uint32_t transferred = 0;
    const DeviceStatus status =
        EntityRequestIn(interface, entity, Cur, static_cast<uint8_t>(control & 0xFF), channel,
                        static_cast<uint16_t>(width), buffer.data(), transferred, timeout, 1);
    if (status != Success)
        return status;
    if (transferred != width)
        return BadDeviceResponse;
    value = ReadLittleEndian(buffer.data(), width);
    return Success;
}

DeviceStatus AudioInterface::SetCurrentValue(uint8_t interface, uint8_t entity, uint16_t control,
                                             uint8_t channel, uint32_t value, uint32_t timeout)
{
    const uint32_t width = control >> 8;
    if (width > kMaxValueWidth)
        return NotSupported;
    std::array<uint8_t, kMaxValueWidth> buffer{};
    WriteLittleEndian(buffer.data(), width, value);
    uint32_t transferred = 0;
    return EntityRequestOut(interface, entity, Cur, static_cast<uint8_t>(control & 0xFF), channel,
                            static_cast<uint16_t>(width), buffer.data(), transferred, timeout, 1);
}

DeviceStatus AudioInterface::GetRange(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                      std::vector<RangeEntry>& ranges, uint32_t timeout)
{
    ranges.clear();
    const uint32_t width = control >> 8;
    if (width > kMaxValueWidth)
        return NotSupported;
    uint8_t header[2] = {};
    uint32_t transferred = 0;
    DeviceStatus status = EntityRequestIn(interface, entity, Range, static_cast<uint8_t>(control & 0xFF),
                                          channel, 2, header, transferred, timeout, 1);
    if (status != Success)
        return status;
    if (transferred != 2)
        return BadDeviceResponse;
    const uint32_t count = ReadLittleEndian(header, 2);
    // The count comes from the device: a block that would not fit one request is refused
    // rather than read into a truncated buffer.
    const uint32_t total = count * width * 3 + 2;
    if (total > kMaxRangeBlock)
        return BadDeviceResponse;
    std::vector<uint8_t> block(total);
    status = EntityRequestIn(interface, entity, Range, static_cast<uint8_t>(control & 0xFF), channel,
                             static_cast<uint16_t>(total), block.data(), transferred, timeout, 1);
    if (status != Success)
        return status;
    if (transferred != total)
        return BadDeviceResponse;
    ranges.resize(count);
    const uint8_t* entry = block.data() + 2;
    for (auto& range : ranges)
    {
        range.minimum = ReadLittleEndian(entry, width);
        range.maximum = ReadLittleEndian(entry + width, width);
        range.resolution = ReadLittleEndian(entry + 2 * width, width);
        entry += 3 * width;
    }
    return Success;
}

DeviceStatus AudioInterface::SetRange(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                      const std::vector<RangeEntry>& ranges, uint32_t timeout)
{
    const uint32_t width = control >> 8;
    if (width > kMaxValueWidth)
        return NotSupported;
    const size_t total = ranges.size() * width * 3 + 2;
    if (ranges.size() > 0xFFFF || total > kMaxRangeBlock)
        return InvalidParameter;
    std::vector<uint8_t> block(total);
    WriteLittleEndian(block.data(), 2, static_cast<uint32_t>(ranges.size()));
    uint8_t* entry = block.data() + 2;
    for (const auto& range : ranges)
    {
        WriteLittleEndian(entry, width, range.minimum);
        WriteLittleEndian(entry + width, width, range.maximum);
        WriteLittleEndian(entry + 2 * width, width, range.resolution);
        entry += 3 * width;
    }
    uint32_t transferred = 0;
    const DeviceStatus status =
        EntityRequestOut(interface, entity, Range, static_cast<uint8_t>(control & 0xFF), channel,
                         static_cast<uint16_t>(total), block.data(), transferred, timeout, 1);
    if (status != Success)
        return status;
    return transferred == total ? Success : BadDeviceResponse;
}

bool AudioInterface::OnAddSampleRateNotification(uint8_t, uint8_t, PollFrequency)
{
    return false;
}

bool AudioInterface::OnAddClockSourceNotification(uint8_t, uint8_t, PollFrequency)
{
    return false;
}

bool AudioInterface::OnAddMemoryBlockNotification(uint8_t, uint8_t, uint16_t, uint16_t, PollFrequency)
{
    return false;
}

void AudioInterface::AddListener(Listener* listener)
{
    std::lock_guard lock(pollLock);
    listeners.push_back(listener);
}

void AudioInterface::RemoveListener(Listener* listener)
{
    std::lock_guard lock(pollLock);
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void AudioInterface::SetPollItem(const PollItem& item, PollFrequency frequency)
{
    // A frequency of 0 would divide by zero in the loop: read such an item every cycle.
    pollItems[item] = frequency == 0 ? EveryCycle : frequency;
}

void AudioInterface::AddSampleRateNotification(uint8_t entity, PollFrequency frequency)
{
    std::lock_guard lock(pollLock);
    if (!OnAddSampleRateNotification(0, entity, frequency))
        SetPollItem({SampleRate, 0, entity, 0, 0}, frequency);
}

void AudioInterface::AddSupportedClockSourceNotification(uint8_t entity, PollFrequency frequency)
{
    std::lock_guard lock(pollLock);
    SetPollItem({SupportedClockSources, 0, entity, 0, 0}, frequency);
}

void AudioInterface::AddClockSourceNotification(uint8_t entity, PollFrequency frequency)
{
    std::lock_guard lock(pollLock);
    if (!OnAddClockSourceNotification(0, entity, frequency))
        SetPollItem({ClockSource, 0, entity, 0, 0}, frequency);
}

void AudioInterface::AddMemoryBlockNotification(uint8_t entity, uint16_t address, uint16_t length,
                                                PollFrequency frequency)
{
    std::lock_guard lock(pollLock);
    if (!OnAddMemoryBlockNotification(0, entity, address, length, frequency))
        SetPollItem({MemoryBlock, 0, entity, length, address}, frequency);
}

void AudioInterface::ClearNotifications()
{
    std::lock_guard lock(pollLock);
    StopPolling();
    pollItems.clear();
    OnNotificationsCleared();
}

void AudioInterface::StartPolling()
{
    StopPolling();
    keepPolling.test_and_set();
    stopping.clear();
    {
        std::lock_guard pause(pauseMutex);
        pauseInterrupted = false;
    }
    pollingActive = true;
    pollThread = std::thread([this] { PollLoop(); });
}

void AudioInterface::StopPolling()
{
    keepPolling.clear();
    {
        std::lock_guard pause(pauseMutex);
        pauseInterrupted = true;
    }
    pauseWake.notify_all();
    if (!stopping.test_and_set())
    {
        try
        {
            // A thread cannot join itself; checked here rather than by the join, which
            // some thread checkers do not survive.
            if (pollThreadId.load() == std::this_thread::get_id())
                throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
            if (pollThread.joinable())
                pollThread.join();
        }
        catch (const std::exception& e)
        {
            WriteLog("usb", ELogLevel::Error, "Cannot close Poll Thread. Error occured. ", e.what());
        }
    }
    stopping.clear();
    pollingActive = false;
}

void AudioInterface::AnnounceGone(const UniqueDeviceIdentifier& device)
{
    // Under the poll lock, as the readings are: a listener being removed waits for it.
    std::lock_guard lock(pollLock);
    TellListeners([&](Listener& l) { l.OnInterfaceGone(device); });
}

template <class Call> void AudioInterface::TellListeners(Call&& call)
{
    for (Listener* listener : listeners)
    {
        if (listener == nullptr)
            continue;
        std::lock_guard lock(listenerCallLock);
        try
        {
            call(*listener);
        }
        catch (const std::exception& e)
        {
            WriteLog("usb", ELogLevel::Error, "Poll listener failed: ", e.what());
        }
        catch (...)
        {
            WriteLog("usb", ELogLevel::Error, "Poll listener failed.");
        }
    }
}

void AudioInterface::PollItemOnce(const PollItem& item)
{
    const uint8_t iface = item.interface;
    const uint8_t entity = item.entity;
    switch (item.kind)
    {
    case CurrentValue:
    {
        if (item.firstWord == 0)
            return;
        uint32_t value = 0;
        const auto channel = static_cast<uint8_t>(item.secondWord & 0xFF);
        if (GetCurrentValue(iface, entity, item.firstWord, channel, value, kPolledReadTimeoutMs) != Success)
            return;
        TellListeners([&](Listener& l) { l.OnCurrentValue(iface, entity, item.firstWord, channel, value); });
        return;
    }
    case SampleRate:
    {
        uint32_t rate = 0;
        if (GetSampleRate(iface, entity, rate, kPolledReadTimeoutMs) != Success)
            return;
        TellListeners([&](Listener& l) { l.OnSampleRate(iface, entity, rate); });
        return;
    }
    case AsioParameter:
    {
        uint32_t value = 0;
        DeviceStatus status = GenericFailure;
        if (entity == 0)
            status = GetASIOBufferSize(iface, entity, value, kPolledReadTimeoutMs);
        else if (entity == 1)
            status = GetASIOSafeMode(iface, entity, value, kPolledReadTimeoutMs);
        else
            return;
        if (status != Success)
            return;
        TellListeners([&](Listener& l) { l.OnAsioParameter(iface, entity, value); });
        return;
    }
    case SupportedClockSources:
    {
        std::vector<std::string> names;
        if (GetSupportedClockSources(iface, entity, names) != Success)
            return;
        TellListeners([&](Listener& l) { l.OnSupportedClockSources(iface, entity, names); });
        return;
    }
    case ClockSource:
    {
        uint8_t index = 0;
        if (GetSelectedClock(iface, entity, index, kPolledReadTimeoutMs) != Success)
            return;
        TellListeners([&](Listener& l) { l.OnClockSource(iface, entity, index); });
        return;
    }
    case MemoryBlock:
    {
        const uint16_t length = item.firstWord;
        const uint16_t address = item.secondWord;
        std::vector<uint8_t> buffer(length);
        uint32_t transferred = 0;
        if (GetAudioEntityMemory(iface, entity, address, length, buffer.data(), transferred, 0, Mem) !=
            Success)
            return;
        buffer.resize(std::min<size_t>(transferred, length));
        const UniqueDeviceIdentifier device =
            deviceRecord != nullptr ? deviceRecord->GetIdentifier() : UniqueDeviceIdentifier();
        TellListeners([&](Listener& l) { l.OnMemoryBlock(device, iface, entity, address, buffer); });
        return;
    }
    }
}

void AudioInterface::PollLoop()
{
    pollThreadId = std::this_thread::get_id();
    struct ClearId
    {
        std::atomic<std::thread::id>& id;
        ~ClearId() { id = std::thread::id(); }
    } clearId{pollThreadId};
    if (!keepPolling.test_and_set())
        return;
    uint32_t cycle = 0;
    for (;;)
    {
        const auto start = std::chrono::steady_clock::now();
        if (pollLock.try_lock())
        {
            std::lock_guard lock(pollLock, std::adopt_lock);
            try
            {
                for (const auto& [item, frequency] : pollItems)
                {
                    if (!keepPolling.test_and_set())
                    {
                        keepPolling.clear();
                        break;
                    }
                    if (cycle % frequency != 0)
                        continue;
                    PollItemOnce(item);
                }
                OnPollCycleEnd();
            }
            catch (const std::exception& e)
            {
                WriteLog("usb", ELogLevel::Error, "Poll cycle failed: ", e.what());
            }
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (static_cast<int64_t>(pollPeriodMs) - elapsed > 0)
        {
            std::unique_lock pause(pauseMutex);
            pauseWake.wait_for(pause, std::chrono::milliseconds(pollPeriodMs - elapsed),
                               [this] { return pauseInterrupted; });
        }
        ++cycle;
        if (!keepPolling.test_and_set())
            return;
    }
}

} // namespace Corvane::USB
