#pragma once

#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The eight-preamp interface model: entity memory at 10, parameter in the high byte of the
// address. Its audio function is forced open as the device's audio interface.
class SLEXDevice : public LegacyDevice
{
public:
    static constexpr uint16_t kPid = ProductIds::kExtended;

    using LegacyDevice::LegacyDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.sloctan"; }
    uint8_t GetEntityId() const override { return 10; }
    uint16_t GetParamSize(unsigned) const override { return 2; }
    uint8_t GetSecondEntityId() const override { return 78; }
    uint16_t GetPid() const override { return kPid; }
};

} // namespace Corvane::SonicLoomLib
