#pragma once

#include "slcc/src/devices/IMultistateDevice.h"

#include <memory>

namespace Corvane::SonicLoomLib
{
class GenericUsbDevice;
}

namespace Corvane::SonicLoom
{

// The multistate requests carried by a connected generic USB device; never keeps it alive.
class GenericUsbStateDevice : public IMultistateDevice
{
public:
    explicit GenericUsbStateDevice(std::weak_ptr<SonicLoomLib::GenericUsbDevice> device);

    bool GetState(std::uint8_t stateId, std::uint8_t* data, std::uint16_t length) override;
    int GetUpdate(std::uint8_t stateId, std::uint16_t counter, std::uint8_t* data,
                  std::uint16_t length) override;
    bool SetString(std::uint16_t index, const std::string& text, std::uint8_t stateId) override;
    bool PresetLoad(std::uint16_t slot) override;
    bool PresetSave(std::uint16_t slot) override;
    bool ReceiveScreenshot(DeviceScreenshot& screenshot) override;

private:
    std::weak_ptr<SonicLoomLib::GenericUsbDevice> device;
};

} // namespace Corvane::SonicLoom
