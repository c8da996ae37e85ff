#pragma once

#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"

namespace Corvane::SonicLoomLib
{

// The four-channel interface model: entity memory at 79 with its own address layout, and a
// sample-rate change that skips the current rate.
class SL4Device : public LegacyDevice
{
public:
    static constexpr uint16_t kPid = ProductIds::kFourChannel;

    using LegacyDevice::LegacyDevice;

    std::string_view GetFirmwareFilePattern() const override { return "*.slpallis"; }
    uint8_t GetEntityId() const override { return 79; }
    uint16_t GetParamSize(unsigned) const override { return 2; }
    uint8_t GetSecondEntityId() const override { return 78; }
    uint16_t GetPid() const override { return kPid; }
    // Channel shifted by ten bits, parameter in the low bits.
    uint16_t MakeCommandAddress(unsigned param, unsigned channel) const override
    {
        return static_cast<uint16_t>(param | (channel << 10));
    }
    bool SetSampleRate(unsigned rate, unsigned timeoutMs) override
    {
        return SetStreamFormatAndSampleRate(rate, timeoutMs);
    }
};

} // namespace Corvane::SonicLoomLib
