#include "devicelib/GenericUsbDevice.h"

#include "devicelib/PixelRgb565StreamConverter.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstring>

namespace Corvane::SonicLoomLib
{

namespace
{
constexpr uint8_t kRecipientDevice = 0;
constexpr uint8_t kGetParam = 0x90;
constexpr uint8_t kSetParam = 0x10;
constexpr uint8_t kGetState = 0x80;
constexpr uint8_t kGetUpdate = 0x88;
constexpr uint8_t kSetString = 0x18;
constexpr uint8_t kGetString = 0x98;
constexpr uint8_t kPreset = 72;
constexpr uint8_t kScreenshot = 200;
} // namespace

GenericUsbDevice::GenericUsbDevice(const std::weak_ptr<USB::AudioInterface>& interface)
    : LegacyDevice(interface), communicationInterface(interface)
{
}

std::shared_ptr<USB::AudioInterface> GenericUsbDevice::LockCommunicationInterface() const
{
    std::lock_guard lock(communicationMutex);
    return communicationInterface.lock();
}

void GenericUsbDevice::SetCommunicationInterface(const std::weak_ptr<USB::AudioInterface>& interface)
{
    std::lock_guard lock(communicationMutex);
    communicationInterface = interface;
}

bool GenericUsbDevice::VendorIn(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data,
                                unsigned* transferred)
{
    auto iface = LockCommunicationInterface();
    if (!iface)
        return false;
    uint32_t moved = 0;
    const auto status = iface->VendorRequestIn(kRecipientDevice, request, value, index, length,
                                               static_cast<uint8_t*>(data), moved, kVendorTimeoutMs);
    if (transferred != nullptr)
        *transferred = moved;
    return status == USB::Success;
}

bool GenericUsbDevice::VendorOut(uint8_t request, uint16_t value, uint16_t index, uint16_t length,
                                 const void* data)
{
    auto iface = LockCommunicationInterface();
    if (!iface)
        return false;
    uint32_t moved = 0;
    // An OUT transfer only reads the bytes.
    return iface->VendorRequestOut(kRecipientDevice, request, value, index, length,
                                   static_cast<uint8_t*>(const_cast<void*>(data)), moved,
                                   kVendorTimeoutMs) == USB::Success;
}

bool GenericUsbDevice::GetParamByIndex(uint16_t param, uint16_t channel, void* value, uint8_t block)
{
    return VendorIn(static_cast<uint8_t>(kGetParam + block), param, channel, 2, value);
}

bool GenericUsbDevice::SetParamByIndex(uint16_t param, uint16_t channel, const void* value, uint8_t block)
{
    return VendorOut(static_cast<uint8_t>(kSetParam + block), param, channel, 2, value);
}

bool GenericUsbDevice::GetState(uint8_t* buffer, uint16_t size, uint8_t stateId)
{
    // Read aside: after a short reply the caller's copy of the block would hold stale words past
    // the received bytes, and the next whole read would miss the changes in those before them.
    std::vector<uint8_t> reply(size);
    unsigned received = 0;
    if (!VendorIn(static_cast<uint8_t>(kGetState + stateId), 0, 0, size, reply.data(), &received) ||
        received != size)
        return false;
    std::copy(reply.begin(), reply.end(), buffer);
    return true;
}

bool GenericUsbDevice::GetUpdate(uint8_t* buffer, unsigned& length, uint16_t index, uint16_t size,
                                 uint8_t stateId)
{
    const bool ok = VendorIn(static_cast<uint8_t>(kGetUpdate + stateId), 0, index, size, buffer, &length);
    length /= 2;
    return ok;
}

bool GenericUsbDevice::SetString(uint16_t value, std::string& text, uint8_t id)
{
    text.push_back('\0');
    return VendorOut(static_cast<uint8_t>(kSetString + id), value, 0, static_cast<uint16_t>(text.size()),
                     text.data());
}

bool GenericUsbDevice::GetString(uint16_t number, uint16_t maxLength, char* buffer, unsigned& received,
                                 uint8_t selector)
{
    return VendorIn(static_cast<uint8_t>(kGetString + selector), number, 0, maxLength, buffer, &received);
}

bool GenericUsbDevice::PresetLoad(uint16_t slot)
{
    const uint8_t zero = 0;
    return VendorOut(kPreset, 0, slot, 1, &zero);
}

bool GenericUsbDevice::PresetSave(uint16_t slot)
{
    const uint8_t zero = 0;
    return VendorOut(kPreset, 1, slot, 1, &zero);
}

bool GenericUsbDevice::GetScreenshotInfos(ScreenshotInfos& infos)
{
    uint8_t raw[5] = {};
    if (!VendorIn(kScreenshot, 1, 0, sizeof raw, raw))
        return false;
    infos.width = static_cast<uint16_t>(raw[0] | (raw[1] << 8));
    infos.height = static_cast<uint16_t>(raw[2] | (raw[3] << 8));
    infos.pixelFormat = raw[4];
    return true;
}

bool GenericUsbDevice::ReceiveScreenshotPage(uint8_t* image, uint16_t page, uint16_t length)
{
    unsigned received = 0;
    return VendorIn(kScreenshot, 0, page, length, image + size_t{page} * kScreenshotPageSize, &received) &&
           received == length;
}

bool GenericUsbDevice::ReceiveScreenshot(ScreenshotInfos infos, std::vector<uint32_t>& pixels)
{
    if (infos.pixelFormat != 0)
    {
        WriteLog("state", ELogLevel::Error,
                 "SCREENSHOT : Cannot find a pixel converter for this pixel format.");
        return false;
    }
    PixelRgb565StreamConverter converter;
    const uint32_t size = uint32_t{infos.width} * infos.height * 2;
    std::vector<uint8_t> buffer(size, 0);
    const uint32_t fullPages = size / kScreenshotPageSize;
    for (uint32_t page = 0; page < fullPages; ++page)
    {
        if (!ReceiveScreenshotPage(buffer.data(), static_cast<uint16_t>(page), kScreenshotPageSize))
        {
            WriteLog("state", ELogLevel::Error, "SCREENSHOT : Received corrupted page. NB = ", page);
            return false;
        }
    }
    const uint32_t rest = size % kScreenshotPageSize;
    if (rest != 0 &&
        !ReceiveScreenshotPage(buffer.data(), static_cast<uint16_t>(fullPages), static_cast<uint16_t>(rest)))
    {
        WriteLog("state", ELogLevel::Error, "SCREENSHOT : Received corrupted page for last page");
        return false;
    }
    pixels = converter.Convert(buffer);
    return true;
}

} // namespace Corvane::SonicLoomLib
