#pragma once

#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The two-channel interface model: entity memory at 79, parameter in the high byte of the address.
// Parameters are two bytes each.
class RA2Device : public LegacyDevice
{
public:
    static constexpr uint16_t kPid = ProductIds::kTwoChannel;

    using LegacyDevice::LegacyDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.bin"; }
    uint8_t GetEntityId() const override { return 79; }
    uint16_t GetParamSize(unsigned) const override { return 2; }
    uint8_t GetSecondEntityId() const override { return 78; }
    uint16_t GetPid() const override { return kPid; }
};

} // namespace Corvane::SonicLoomLib
