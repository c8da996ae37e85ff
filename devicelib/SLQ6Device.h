#pragma once

#include "devicelib/GenericUsbDevice.h"

namespace Corvane::SonicLoomLib
{

// The Q6 interface model: vendor requests on its own audio interface, with its block-0 state
// parameters reachable by name.
class SLQ6Device : public GenericUsbDevice
{
public:
    using GenericUsbDevice::GenericUsbDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.slq6"; }
    uint8_t GetEntityId() const override { return 0; }
    uint16_t GetParamSize(unsigned) const override { return 2; }
    uint8_t GetSecondEntityId() const override { return 0; }
    // The factory makes this class for two product ids; it reports none of them.
    uint16_t GetPid() const override { return 0; }
    bool GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block) override;
    bool SetParam(const char* name, size_t length, uint16_t channel, const void* value,
                  uint8_t block) override;
};

} // namespace Corvane::SonicLoomLib
