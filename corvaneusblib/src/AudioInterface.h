#pragma once

#include "corvaneusblib/src/AudioRequestCodes.h"
#include "corvaneusblib/src/ICommunicationInterface.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace Corvane::USB
{

// The audio function of an interface model: audio-class entity requests (CUR, RANGE, MEM),
// vendor requests, the clock and sample-rate operations its concrete kinds implement, and
// one poll thread that re-reads registered values at their own rates and tells the listeners.
class AudioInterface : public ICommunicationInterface
{
public:
    static constexpr uint32_t DefaultPollPeriodMs = 50;

    // Number of poll cycles between two reads of an item.
    enum PollFrequency : uint32_t
    {
        EveryCycle = 1,
        Every4Cycles = 4,
        Every8Cycles = 8,
        Every32Cycles = 32,
    };

    // Receives every successful poll reading, on the poll thread, and the interface's end. A
    // callback must not register or remove items or listeners, nor stop polling, on the same
    // interface.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnCurrentValue(uint8_t /*interface*/, uint8_t /*entity*/, uint16_t /*control*/,
                                    uint8_t /*channel*/, uint32_t /*value*/)
        {
        }
        virtual void OnSupportedClockSources(uint8_t /*interface*/, uint8_t /*entity*/,
                                             std::vector<std::string> /*names*/)
        {
        }
        virtual void OnClockSource(uint8_t /*interface*/, uint8_t /*entity*/, uint8_t /*index*/) {}
        virtual void OnSampleRate(uint8_t /*interface*/, uint8_t /*entity*/, uint32_t /*rate*/) {}
        virtual void OnAsioParameter(uint8_t /*interface*/, uint8_t /*unit*/, uint32_t /*value*/) {}
        virtual void OnMemoryBlock(const UniqueDeviceIdentifier& /*device*/, uint8_t /*interface*/,
                                   uint8_t /*entity*/, uint16_t /*address*/,
                                   const std::vector<uint8_t>& /*bytes*/)
        {
        }
        // The device's audio interface is gone: the device left the bus or re-enumerated (and
        // comes back as a new device with new interfaces). Told on the thread that learnt it,
        // never the poll thread, once, while the device manager still lists the device.
        virtual void OnInterfaceGone(const UniqueDeviceIdentifier& /*device*/) {}
    };

    enum PollItemKind : int32_t
    {
        CurrentValue = 0,
        SampleRate = 1,
        AsioParameter = 2,
        SupportedClockSources = 3,
        ClockSource = 4,
        MemoryBlock = 5,
    };

    struct PollItem
    {
        PollItemKind kind = CurrentValue;
        uint8_t interface = 0;
        uint8_t entity = 0;
        uint16_t firstWord = 0;
        uint16_t secondWord = 0;

        bool operator<(const PollItem& other) const
        {
            return std::make_tuple(static_cast<int32_t>(kind), interface, entity, firstWord, secondWord) <
                   std::make_tuple(static_cast<int32_t>(other.kind), other.interface, other.entity,
                                   other.firstWord, other.secondWord);
        }
    };

    // One RANGE subrange.
    struct RangeEntry
    {
        uint32_t minimum = 0;
        uint32_t maximum = 0;
        uint32_t resolution = 0;
    };

    AudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                   uint32_t pollPeriodMs = DefaultPollPeriodMs);
    ~AudioInterface() override;

    CommunicationType GetType() const override { return Audio; }

    virtual DeviceStatus GetRange(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                  std::vector<RangeEntry>& ranges, uint32_t timeout);
    virtual DeviceStatus SetRange(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                  const std::vector<RangeEntry>& ranges, uint32_t timeout);
    virtual DeviceStatus GetCurrentValue(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                         uint32_t& value, uint32_t timeout);
    virtual DeviceStatus SetCurrentValue(uint8_t interface, uint8_t entity, uint16_t control, uint8_t channel,
                                         uint32_t value, uint32_t timeout);
    virtual DeviceStatus GetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                              uint16_t length, uint8_t* data, uint32_t& transferred,
                                              uint32_t timeout, uint8_t code);
    virtual DeviceStatus GetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                              uint16_t length, uint8_t* data, uint32_t& transferred,
                                              uint32_t timeout, uint8_t code, uint8_t requestType);
    virtual DeviceStatus VendorRequestIn(uint8_t recipient, uint8_t request, uint16_t value, uint16_t index,
                                         uint16_t length, uint8_t* data, uint32_t& transferred,
                                         uint32_t timeout);
    virtual DeviceStatus VendorRequestOut(uint8_t recipient, uint8_t request, uint16_t value, uint16_t index,
                                          uint16_t length, uint8_t* data, uint32_t& transferred,
                                          uint32_t timeout);
    virtual DeviceStatus SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                              uint16_t length, uint8_t* data, uint32_t& transferred,
                                              uint32_t timeout, uint8_t code);
    virtual DeviceStatus SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint16_t address,
                                              uint16_t length, uint8_t* data, uint32_t& transferred,
                                              uint32_t timeout, uint8_t code, uint8_t requestType);
    virtual DeviceStatus SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint8_t addressHigh,
                                              uint8_t addressLow, uint16_t length, uint8_t* data,
                                              uint32_t& transferred, uint32_t timeout, uint8_t code);
    virtual DeviceStatus SetAudioEntityMemory(uint8_t interface, uint8_t entity, uint8_t addressHigh,
                                              uint8_t addressLow, uint16_t length, uint8_t* data,
                                              uint32_t& transferred, uint32_t timeout, uint8_t code,
                                              uint8_t requestType);
    virtual DeviceStatus EntityRequestOut(uint8_t interface, uint8_t entity, uint8_t request,
                                          uint8_t valueHigh, uint8_t valueLow, uint16_t length, uint8_t* data,
                                          uint32_t& transferred, uint32_t timeout, uint8_t requestType);
    virtual DeviceStatus EntityRequestIn(uint8_t interface, uint8_t entity, uint8_t request,
                                         uint8_t valueHigh, uint8_t valueLow, uint16_t length, uint8_t* data,
                                         uint32_t& transferred, uint32_t timeout, uint8_t requestType);

    virtual DeviceStatus GetSupportedClockSources(uint8_t interface, uint8_t clockEntity,
                                                  std::vector<std::string>& names) = 0;
    virtual DeviceStatus GetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t& index,
                                          uint32_t timeout) = 0;
    virtual DeviceStatus SetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t index,
                                          uint32_t timeout) = 0;
    virtual DeviceStatus GetSupportedSampleRates(uint8_t interface, uint8_t clockEntity,
                                                 std::vector<uint32_t>& rates) = 0;
    virtual DeviceStatus GetSampleRate(uint8_t interface, uint8_t clockEntity, uint32_t& rate,
                                       uint32_t timeout) = 0;
    virtual DeviceStatus SetStreamFormat(uint8_t interface, uint8_t clockEntity, uint32_t rate,
                                         uint32_t timeout) = 0;
    virtual DeviceStatus GetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t& value,
                                           uint32_t timeout) = 0;
    virtual DeviceStatus SetASIOBufferSize(uint8_t interface, uint8_t unit, uint32_t value,
                                           uint32_t timeout) = 0;
    virtual DeviceStatus GetASIOSafeMode(uint8_t interface, uint8_t unit, uint32_t& value,
                                         uint32_t timeout) = 0;
    virtual DeviceStatus SetASIOSafeMode(uint8_t interface, uint8_t unit, uint32_t value,
                                         uint32_t timeout) = 0;

    // Hooks that may take a notification over instead of the poll loop (true: not polled).
    virtual bool OnAddSampleRateNotification(uint8_t interface, uint8_t entity, PollFrequency frequency);
    virtual bool OnAddClockSourceNotification(uint8_t interface, uint8_t entity, PollFrequency frequency);
    virtual bool OnAddMemoryBlockNotification(uint8_t interface, uint8_t entity, uint16_t address,
                                              uint16_t length, PollFrequency frequency);
    virtual void OnNotificationsCleared() {}
    virtual void OnPollCycleEnd() {}

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);
    void AddSampleRateNotification(uint8_t entity, PollFrequency frequency);
    void AddSupportedClockSourceNotification(uint8_t entity, PollFrequency frequency);
    void AddClockSourceNotification(uint8_t entity, PollFrequency frequency);
    void AddMemoryBlockNotification(uint8_t entity, uint16_t address, uint16_t length,
                                    PollFrequency frequency);
    void ClearNotifications();
    void StartPolling();
    void StopPolling();
    // Tells the listeners that this interface is gone (see Listener::OnInterfaceGone).
    void AnnounceGone(const UniqueDeviceIdentifier& device);
    bool IsPolling() const { return pollingActive.load(); }

protected:
    // Ends the poll thread if one runs or is still to be joined; every destructor down the
    // hierarchy calls it, since the thread calls the derived class's operations.
    void EndPolling();

private:
    // Vendor control transfer in the given direction (kVendorIn or kVendorOut) to the recipient.
    DeviceStatus VendorRequest(uint8_t direction, uint8_t recipient, uint8_t request, uint16_t value,
                               uint16_t index, uint16_t length, uint8_t* data, uint32_t& transferred,
                               uint32_t timeout);

    void PollLoop();
    void PollItemOnce(const PollItem& item);
    void SetPollItem(const PollItem& item, PollFrequency frequency);
    template <class Call> void TellListeners(Call&& call);

    const uint32_t pollPeriodMs;
    std::vector<Listener*> listeners;
    std::atomic_flag keepPolling = ATOMIC_FLAG_INIT;
    std::atomic_flag stopping = ATOMIC_FLAG_INIT;
    // Ends the pause between two poll cycles when polling is stopped, so that a stop never waits
    // for a whole period.
    std::mutex pauseMutex;
    std::condition_variable pauseWake;
    bool pauseInterrupted = false;
    std::mutex pollLock;
    std::mutex listenerCallLock;
    std::thread pollThread;
    std::atomic<std::thread::id> pollThreadId{};
    std::map<PollItem, PollFrequency> pollItems;
    std::atomic<bool> pollingActive{false};
};

} // namespace Corvane::USB
