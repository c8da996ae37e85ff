#pragma once

#include "devicelib/GenericUsbDevice.h"
#include "devicelib/ProductIds.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Corvane::USB
{
class IDeviceManager;
}

namespace Corvane::SonicLoomLib
{

// The rack model: made for its audio device (44832), it looks every 100 ms for the rack's
// control processor (44833, same serial) among the connected devices, takes it as its
// communication interface, and only then becomes ready and is announced.
class SLSSDevice : public GenericUsbDevice
{
public:
    static constexpr uint16_t kPid = ProductIds::kRack;
    static constexpr uint16_t kCommunicationPid = ProductIds::kRackControl;
    static constexpr std::chrono::milliseconds DefaultSearchPeriod{100};

    // deviceManager lists the connected devices and hands out interfaces; not owned, it must
    // outlive the search.
    SLSSDevice(const std::weak_ptr<USB::AudioInterface>& audio, USB::IDeviceManager* deviceManager,
               std::chrono::milliseconds searchPeriod = DefaultSearchPeriod);
    ~SLSSDevice() override;

    std::string_view GetFirmwareFilePattern() const override { return "*.zentor"; }
    uint8_t GetEntityId() const override { return 79; }
    uint16_t GetParamSize(unsigned) const override { return 2; }
    uint8_t GetSecondEntityId() const override { return 78; }
    uint16_t GetPid() const override { return kPid; }
    bool SetSampleRate(unsigned rate, unsigned timeoutMs) override
    {
        return SetStreamFormatAndSampleRate(rate, timeoutMs);
    }
    bool GetAButtonState(uint16_t& state) override;
    bool WriteIdentityString(std::string text) override;
    bool GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block) override;
    bool SetParam(const char* name, size_t length, uint16_t channel, const void* value,
                  uint8_t block) override;

    // The 118 level meters as little-endian words (request 192); true only when all length bytes
    // arrived.
    bool ReadLevelMeters(uint8_t* buffer, uint16_t length);

    // Searches again once the last search has ended (the control processor came back).
    void RestartStmResearch();
    // Ends the search and waits for it; the device manager calls it before it goes away.
    void StopStmResearch();
    bool IsSearchDone() const { return searchDone; }

private:
    void RunStmResearch();
    void StartSearch();
    // Sleeps one search period; false when asked to stop meanwhile.
    bool WaitPeriod();

    std::atomic<bool> searchDone{false};
    std::thread searchThread;
    USB::IDeviceManager* deviceManager;
    const std::chrono::milliseconds searchPeriod;
    std::mutex threadMutex;
    std::mutex wakeMutex;
    std::condition_variable wake;
};

} // namespace Corvane::SonicLoomLib
