#pragma once

#include "devicelib/LegacyDevice.h"
#include "devicelib/StateNameTable.h"
#include "logging/Log.h"

#include <string>

namespace Corvane::SonicLoomLib
{

// The device of the maker's second interface line: entity-memory access with the line's own
// command requests (162 read, 34 write), one-byte parameter 13, and named state parameters.
// State, Param and ParamIndex are the model's firmware state record and enumerations.
template <class State, class Param, class ParamIndex> class PBDevice : public LegacyDevice
{
public:
    static constexpr uint16_t kOneByteParam = 13;
    static constexpr unsigned kIdentityLength = 16;
    static constexpr uint16_t kIdentityParam = 2;

    using LegacyDevice::LegacyDevice;

    virtual uint16_t GetMaxParamValue() const = 0;
    virtual uint16_t GetModelConstant() const = 0;

    uint8_t GetEntityId() const override { return 0; }
    uint8_t GetSecondEntityId() const override { return 0; }
    uint16_t GetParamSize(unsigned param) const override { return param == kOneByteParam ? 1 : 2; }

    bool GetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                        unsigned& transferred, unsigned timeoutMs) override
    {
        if (audioInterface.expired())
            return false;
        return GetAudioEntityMemory(entity, address, length, data, transferred, timeoutMs,
                                    USB::VendorMemRead) == USB::Success;
    }

    bool SetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                        unsigned& transferred, unsigned timeoutMs) override
    {
        auto iface = audioInterface.lock();
        if (!iface)
            return false;
        uint32_t moved = 0;
        const auto status = iface->SetAudioEntityMemory(0, entity, address, length, data, moved, timeoutMs,
                                                        USB::VendorMemWrite);
        transferred = moved;
        return status == USB::Success;
    }

    bool GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block) override
    {
        const long index = Names().Find(name, length);
        if (index < 0)
        {
            WriteLog("internal", ELogLevel::Error, "GetParam Error: ", std::string(name, length),
                     " cannot be found in the state enum");
            return false;
        }
        return GetParamByIndex(static_cast<uint16_t>(index), channel, value, block);
    }

    bool SetParam(const char* name, size_t length, uint16_t channel, const void* value,
                  uint8_t block) override
    {
        const long index = Names().Find(name, length);
        if (index < 0)
        {
            WriteLog("internal", ELogLevel::Error, "SetParam Error: ", std::string(name, length),
                     " cannot be found in the state enum");
            return false;
        }
        return SetParamByIndex(static_cast<uint16_t>(index), channel, value, block);
    }

    // Exactly 16 bytes, written with the plain memory request.
    bool WriteIdentityString(std::string text) override
    {
        if (text.size() != kIdentityLength)
            return false;
        unsigned transferred = 0;
        return LegacyDevice::SetCommandSend(GetEntityId(), MakeCommandAddress(kIdentityParam, 0),
                                            kIdentityLength, reinterpret_cast<uint8_t*>(text.data()),
                                            transferred, kParamTimeoutMs);
    }

protected:
    // The model's state names with their indexes.
    virtual const StateNameTable& Names() const = 0;
};

} // namespace Corvane::SonicLoomLib
