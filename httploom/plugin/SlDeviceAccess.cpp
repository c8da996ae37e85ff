#include "httploom/plugin/SlDeviceAccess.h"

#include "corvaneusblib/src/AnswerGate.h"
#include "devicelib/GenericUsbDevice.h"
#include "devicelib/SLDevice.h"

namespace Corvane::HttpLoom
{

SlDeviceAccess::SlDeviceAccess(std::shared_ptr<SonicLoomLib::SLDevice> device) : mDevice(std::move(device)) {}

uint16_t SlDeviceAccess::GetProductId() const
{
    return mDevice->GetPid();
}

bool SlDeviceAccess::IsReady() const
{
    return mDevice->IsReady();
}

bool SlDeviceAccess::LastReadTimedOut() const
{
    return USB::AnswerGate::LastOnThisThreadTimedOut();
}

// The device model addresses a parameter word by (param, channel, block): the API's entity,
// parameter and request selector in that order.
bool SlDeviceAccess::GetParameterWord(uint16_t entity, uint16_t param, uint16_t& word, uint8_t request)
{
    return mDevice->GetParamByIndex(entity, param, &word, request);
}

bool SlDeviceAccess::SetParameterWord(uint16_t entity, uint16_t param, uint16_t word, uint8_t request)
{
    return mDevice->SetParamByIndex(entity, param, &word, request);
}

uint32_t SlDeviceAccess::GetSampleRate() const
{
    return mDevice->GetSampleRate();
}

bool SlDeviceAccess::SetSampleRate(uint32_t rate, uint32_t flags)
{
    return mDevice->SetSampleRate(rate, flags);
}

bool SlDeviceAccess::GetClockSource(uint8_t clockEntity, uint8_t& position)
{
    auto audio = mDevice->GetAudioInterface().lock();
    if (!audio)
        return false;
    return audio->GetSelectedClock(0, clockEntity, position, 0) == USB::Success;
}

int SlDeviceAccess::SetClockSource(uint8_t clockEntity, uint8_t position, uint32_t flags)
{
    return mDevice->SetClockSource(clockEntity, position, flags) ? 0 : 1;
}

bool SlDeviceAccess::GetString(uint16_t number, uint16_t maxLength, char* buffer, uint32_t& received,
                               uint8_t request)
{
    auto* generic = dynamic_cast<SonicLoomLib::GenericUsbDevice*>(mDevice.get());
    if (generic == nullptr)
        return DeviceAccess::GetString(number, maxLength, buffer, received, request);
    unsigned count = 0;
    const bool ok = generic->GetString(number, maxLength, buffer, count, request);
    received = count;
    return ok;
}

bool SlDeviceAccess::SetString(uint16_t number, std::string& text, uint8_t request)
{
    auto* generic = dynamic_cast<SonicLoomLib::GenericUsbDevice*>(mDevice.get());
    return generic != nullptr && generic->SetString(number, text, request);
}

bool SlDeviceAccess::PresetLoad(uint16_t slot)
{
    auto* generic = dynamic_cast<SonicLoomLib::GenericUsbDevice*>(mDevice.get());
    return generic != nullptr && generic->PresetLoad(slot);
}

bool SlDeviceAccess::PresetSave(uint16_t slot)
{
    auto* generic = dynamic_cast<SonicLoomLib::GenericUsbDevice*>(mDevice.get());
    return generic != nullptr && generic->PresetSave(slot);
}

} // namespace Corvane::HttpLoom
