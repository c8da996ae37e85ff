#pragma once

#include <cstdint>
#include <string>

namespace Corvane::SonicLoom
{

// The few vendor requests the multistate protocol needs of a device: full block reads, update
// requests and text writes. The generic USB device answers them; tests use a fake.
class IMultistateDevice
{
public:
    virtual ~IMultistateDevice() = default;
    // GET_STATE: reads `length` bytes of the block into `data`; false on any failure.
    virtual bool GetState(std::uint8_t stateId, std::uint8_t* data, std::uint16_t length) = 0;
    // GET_UPDATE: reads up to `length` bytes; the byte count, or negative on failure.
    virtual int GetUpdate(std::uint8_t stateId, std::uint16_t counter, std::uint8_t* data,
                          std::uint16_t length) = 0;
    virtual bool SetString(std::uint16_t index, const std::string& text, std::uint8_t stateId) = 0;
};

} // namespace Corvane::SonicLoom
