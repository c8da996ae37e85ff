#pragma once
// What the device's USB release number (bcdDevice) says about its firmware: the version text the
// application shows and whether a rack still runs its early production firmware.

#include <cstdint>
#include <string>

namespace Corvane::SonicLoom
{

// The high byte, then the two nibbles of the low byte, in decimal and joined with ".": 0x112 gives
// "1.1.2", 0x1234 "18.3.4".
std::string FirmwareVersionText(std::uint16_t releaseNumber);

// True for the rack model (44832) below release 0x112.
bool IsProductionFirmware(std::uint16_t productId, std::uint16_t releaseNumber);

} // namespace Corvane::SonicLoom
