#include "devicelib/SLSSDevice.h"

#include "corvaneusblib/src/IDeviceManager.h"
#include "devicelib/StateNameTable.h"
#include "logging/Log.h"

#include <array>
#include <exception>
#include <string>

namespace Corvane::SonicLoomLib
{

namespace
{
#include "devicelib/SLSSNames.inc"

const StateNameTable* BlockTable(uint8_t block)
{
    static const std::array<const StateNameTable*, 5> tables = {&kVolatiles, &kMainState, &kNames, &kGlobals,
                                                                &kProduction};
    return block < tables.size() ? tables[block] : nullptr;
}

constexpr uint16_t kButtonStateIndex = 3;
constexpr uint16_t kIdentityStringValue = 5;
constexpr uint8_t kIdentityStringId = 3;
} // namespace

SLSSDevice::SLSSDevice(const std::weak_ptr<USB::AudioInterface>& audio, USB::IDeviceManager* deviceManager,
                       std::chrono::milliseconds searchPeriod)
    : GenericUsbDevice(audio), deviceManager(deviceManager), searchPeriod(searchPeriod)
{
    SetReady(false);
    std::lock_guard lock(threadMutex);
    StartSearch();
}

SLSSDevice::~SLSSDevice()
{
    StopStmResearch();
}

void SLSSDevice::StartSearch()
{
    searchDone = false;
    searchThread = std::thread([this] { RunStmResearch(); });
}

void SLSSDevice::StopStmResearch()
{
    std::lock_guard lock(threadMutex);
    if (!searchThread.joinable())
        return;
    {
        std::lock_guard wakeLock(wakeMutex);
        searchDone = true;
    }
    wake.notify_all();
    // The last holder may let the device go from inside its own announcement.
    if (searchThread.get_id() == std::this_thread::get_id())
        searchThread.detach();
    else
        searchThread.join();
}

void SLSSDevice::RestartStmResearch()
{
    if (!searchDone)
        return;
    StopStmResearch();
    std::lock_guard lock(threadMutex);
    StartSearch();
}

bool SLSSDevice::WaitPeriod()
{
    std::unique_lock lock(wakeMutex);
    return !wake.wait_for(lock, searchPeriod, [this] { return searchDone.load(); });
}

void SLSSDevice::RunStmResearch()
{
    try
    {
        WriteLog("usb", ELogLevel::Notice, "Starting Stm research thread");
        while (!searchDone)
        {
            for (const auto& id : deviceManager->GetDevices())
            {
                if (id.pid != kCommunicationPid)
                    continue;
                if (id.serial != GetUid().serial)
                    continue;
                SetCommunicationInterface(deviceManager->GetAudioInterface(id));
                {
                    std::lock_guard lock(wakeMutex);
                    searchDone = true;
                }
                MarkReady();
                WriteLog("usb", ELogLevel::Notice, "Stopping STM finder: Found");
                return;
            }
            if (!WaitPeriod())
                break;
        }
        WriteLog("usb", ELogLevel::Notice, "Stopping STM finder: Not found");
    }
    catch (const std::exception& e)
    {
        WriteLog("usb", ELogLevel::Error, "Stm research failed: ", e.what());
    }
}

bool SLSSDevice::GetAButtonState(uint16_t& state)
{
    return GetParamByIndex(kButtonStateIndex, 0, &state, 0);
}

bool SLSSDevice::ReadLevelMeters(uint8_t* buffer, uint16_t length)
{
    constexpr uint8_t kLevelMeters = 192;
    // A short reply would leave the meters past it at whatever the buffer held.
    unsigned received = 0;
    return VendorIn(kLevelMeters, 0, 0, length, buffer, &received) && received == length;
}

bool SLSSDevice::WriteIdentityString(std::string text)
{
    return SetString(kIdentityStringValue, text, kIdentityStringId);
}

bool SLSSDevice::GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block)
{
    const StateNameTable* table = BlockTable(block);
    if (table == nullptr)
        return false;
    const long index = table->Find(name, length);
    if (index < 0)
    {
        WriteLog("internal", ELogLevel::Error, "GetParam Error: ", std::string(name, length),
                 " cannot be found in the state enum");
        return false;
    }
    return GetParamByIndex(static_cast<uint16_t>(index), channel, value, block);
}

bool SLSSDevice::SetParam(const char* name, size_t length, uint16_t channel, const void* value, uint8_t block)
{
    const StateNameTable* table = BlockTable(block);
    if (table == nullptr)
        return false;
    const long index = table->Find(name, length);
    if (index < 0)
    {
        WriteLog("internal", ELogLevel::Error, "SetParam Error: ", std::string(name, length),
                 " cannot be found in the state enum");
        return false;
    }
    return SetParamByIndex(static_cast<uint16_t>(index), channel, value, block);
}

} // namespace Corvane::SonicLoomLib
