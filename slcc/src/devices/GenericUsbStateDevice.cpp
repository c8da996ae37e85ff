#include "slcc/src/devices/GenericUsbStateDevice.h"

#include "devicelib/GenericUsbDevice.h"

namespace Corvane::SonicLoom
{

GenericUsbStateDevice::GenericUsbStateDevice(std::weak_ptr<SonicLoomLib::GenericUsbDevice> device_)
    : device(std::move(device_))
{
}

bool GenericUsbStateDevice::GetState(std::uint8_t stateId, std::uint8_t* data, std::uint16_t length)
{
    const auto dev = device.lock();
    return dev && dev->GetState(data, length, stateId);
}

int GenericUsbStateDevice::GetUpdate(std::uint8_t stateId, std::uint16_t counter, std::uint8_t* data,
                                     std::uint16_t length)
{
    const auto dev = device.lock();
    unsigned words = 0;
    if (!dev || !dev->GetUpdate(data, words, counter, length, stateId))
        return -1;
    return static_cast<int>(words * 2);
}

bool GenericUsbStateDevice::SetString(std::uint16_t index, const std::string& text, std::uint8_t stateId)
{
    const auto dev = device.lock();
    std::string copy = text;
    return dev && dev->SetString(index, copy, stateId);
}

bool GenericUsbStateDevice::PresetLoad(std::uint16_t slot)
{
    const auto dev = device.lock();
    return dev && dev->PresetLoad(slot);
}

bool GenericUsbStateDevice::PresetSave(std::uint16_t slot)
{
    const auto dev = device.lock();
    return dev && dev->PresetSave(slot);
}

bool GenericUsbStateDevice::ReceiveScreenshot(DeviceScreenshot& screenshot)
{
    const auto dev = device.lock();
    SonicLoomLib::GenericUsbDevice::ScreenshotInfos infos;
    if (!dev || !dev->GetScreenshotInfos(infos) || !dev->ReceiveScreenshot(infos, screenshot.pixels))
        return false;
    screenshot.width = infos.width;
    screenshot.height = infos.height;
    return true;
}

} // namespace Corvane::SonicLoom
