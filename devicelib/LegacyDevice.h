#pragma once

#include "corvaneusblib/src/AudioRequestCodes.h"
#include "devicelib/SLDevice.h"

namespace Corvane::SonicLoomLib
{

// The device of the models driven through memory requests on their audio-class entities:
// reads and writes of a byte block at a 16-bit address inside an entity, the command-send pair
// built on them and the parameter access by index. Base of every model class.
class LegacyDevice : public SLDevice
{
public:
    static constexpr unsigned kParamTimeoutMs = 500;

    using SLDevice::SLDevice;

    bool GetParamByIndex(uint16_t param, uint16_t channel, void* value, uint8_t block) override;
    bool SetParamByIndex(uint16_t param, uint16_t channel, const void* value, uint8_t block) override;
    bool GetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                        unsigned& transferred, unsigned timeoutMs) override;
    bool SetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                        unsigned& transferred, unsigned timeoutMs) override;
    // Parameter index in the high byte, channel in the low byte.
    uint16_t MakeCommandAddress(unsigned param, unsigned channel) const override;

    USB::DeviceStatus GetAudioEntityMemory(uint8_t entity, uint16_t offset, uint16_t length, uint8_t* data,
                                           unsigned& transferred, unsigned timeoutMs,
                                           USB::AudioRequestCodes code);
    USB::DeviceStatus SetAudioEntityMemory(uint8_t entity, uint16_t offset, uint16_t length, uint8_t* data,
                                           unsigned& transferred, unsigned timeoutMs,
                                           USB::AudioRequestCodes code);
    // The address given as its two bytes: selector high, channel low.
    USB::DeviceStatus SetAudioEntityMemory(uint8_t entity, uint8_t selector, uint8_t channel, uint16_t length,
                                           uint8_t* data, unsigned& transferred, unsigned timeoutMs,
                                           USB::AudioRequestCodes code);
};

} // namespace Corvane::SonicLoomLib
