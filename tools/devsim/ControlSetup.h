#pragma once

#include <cstdint>

namespace Corvane::DevSim
{

// The setup packet of one control transfer as a simulated device receives it.
// Handlers answer with the number of bytes moved or a negative libusb error code.
struct ControlSetup
{
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;

    bool IsIn() const { return (requestType & 0x80) != 0; }
    uint8_t Type() const { return (requestType >> 5) & 0x03; }
    uint8_t Recipient() const { return requestType & 0x1F; }
};

} // namespace Corvane::DevSim
