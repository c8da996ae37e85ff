#include "devicelib/LegacyDevice.h"

namespace Corvane::SonicLoomLib
{

using USB::DeviceStatus;
using Iface = std::shared_ptr<USB::AudioInterface>;

bool LegacyDevice::GetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                                  unsigned& transferred, unsigned timeoutMs)
{
    return GetAudioEntityMemory(entity, address, length, data, transferred, timeoutMs, USB::Mem) ==
           USB::Success;
}

bool LegacyDevice::SetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                                  unsigned& transferred, unsigned timeoutMs)
{
    return SetAudioEntityMemory(entity, address, length, data, transferred, timeoutMs, USB::Mem) ==
           USB::Success;
}

uint16_t LegacyDevice::MakeCommandAddress(unsigned param, unsigned channel) const
{
    return static_cast<uint16_t>((param << 8) | channel);
}

DeviceStatus LegacyDevice::GetAudioEntityMemory(uint8_t entity, uint16_t offset, uint16_t length,
                                                uint8_t* data, unsigned& transferred, unsigned timeoutMs,
                                                USB::AudioRequestCodes code)
{
    return CallFromInterface<DeviceStatus>(
        [&](Iface& iface)
        {
            uint32_t moved = 0;
            const DeviceStatus status =
                iface->GetAudioEntityMemory(0, entity, offset, length, data, moved, timeoutMs, code);
            transferred = moved;
            return status;
        });
}

DeviceStatus LegacyDevice::SetAudioEntityMemory(uint8_t entity, uint16_t offset, uint16_t length,
                                                uint8_t* data, unsigned& transferred, unsigned timeoutMs,
                                                USB::AudioRequestCodes code)
{
    return CallFromInterface<DeviceStatus>(
        [&](Iface& iface)
        {
            uint32_t moved = 0;
            const DeviceStatus status =
                iface->SetAudioEntityMemory(0, entity, offset, length, data, moved, timeoutMs, code);
            transferred = moved;
            return status;
        });
}

DeviceStatus LegacyDevice::SetAudioEntityMemory(uint8_t entity, uint8_t selector, uint8_t channel,
                                                uint16_t length, uint8_t* data, unsigned& transferred,
                                                unsigned timeoutMs, USB::AudioRequestCodes code)
{
    return CallFromInterface<DeviceStatus>(
        [&](Iface& iface)
        {
            uint32_t moved = 0;
            const DeviceStatus status = iface->SetAudioEntityMemory(0, entity, selector, channel, length,
                                                                    data, moved, timeoutMs, code);
            transferred = moved;
            return status;
        });
}

bool LegacyDevice::GetParamByIndex(uint16_t param, uint16_t channel, void* value, uint8_t)
{
    unsigned transferred = 0;
    return GetCommandSend(GetEntityId(), MakeCommandAddress(param, channel), GetParamSize(param),
                          static_cast<uint8_t*>(value), transferred, kParamTimeoutMs);
}

bool LegacyDevice::SetParamByIndex(uint16_t param, uint16_t channel, const void* value, uint8_t)
{
    unsigned transferred = 0;
    // The write only reads the bytes.
    return SetCommandSend(GetEntityId(), MakeCommandAddress(param, channel), GetParamSize(param),
                          static_cast<uint8_t*>(const_cast<void*>(value)), transferred, kParamTimeoutMs);
}

} // namespace Corvane::SonicLoomLib
