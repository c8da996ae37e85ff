#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::SonicLoom
{

// A picture of the device's display: width × height pixels, 0xAARRGGBB, row by row.
struct DeviceScreenshot
{
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// The few vendor requests the multistate protocol needs of a device: full block reads, update
// requests, text writes, preset slots and screenshots. The generic USB device answers them; tests
// use a fake.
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
    virtual bool PresetLoad(std::uint16_t slot) = 0;
    virtual bool PresetSave(std::uint16_t slot) = 0;
    // False when a page is missing or the pixel format is unknown.
    virtual bool ReceiveScreenshot(DeviceScreenshot& screenshot) = 0;
};

} // namespace Corvane::SonicLoom
