#pragma once

// Field access to the state images that the controllers of the SL4, SLEX and RA2 models keep of their
// device's state block. A field is addressed by its number and, for per-channel fields, a channel
// index. The accessors never read or write outside the field addressed; the controller owning an
// image serialises access to it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvane::SonicLoom
{

// "No channel": for the SLEX fields that accept it, the whole word instead of one bit.
constexpr std::uint16_t NO_CHANNEL_INDEX = 0xCAFE;

// The SL4 state block: little-endian 16-bit words; field N starts at word N.
struct SL4StateImage
{
    static constexpr std::size_t kWords = 350;
    std::array<std::uint16_t, kWords> words{};
};

// The SLEX state block: little-endian 16-bit words; field N starts at word N.
struct SLEXStateImage
{
    static constexpr std::size_t kWords = 133;
    std::array<std::uint16_t, kWords> words{};
};

// The RA2 state: a packed byte structure, little-endian.
struct RA2StateImage
{
    static constexpr std::size_t kBytes = 178;
    std::array<std::uint8_t, kBytes> bytes{};
};

// A field's value: a word or a bit (0 or 1) in element 0, or the eight words of a block.
using StateWordBuffer = std::array<std::uint16_t, 8>;

// SL4: writes the word, element or bit and returns true; false for an index outside the field's range;
// true without writing for a number that is not a field.
bool GetDeviceStateWord(const SL4StateImage& image, std::uint16_t field, std::uint16_t channel,
                        StateWordBuffer& out);

// SLEX: writes the word, bit or block and returns non-zero; 0 for an index outside the range or a number
// that is not a field.
std::uint8_t GetDeviceStateWord(const SLEXStateImage& image, std::uint16_t field, std::uint16_t channel,
                                StateWordBuffer& out);

// SLEX: writes the value (element 0, or the eight words of a block; a bit is set for non-zero), sets the
// field's change marker and returns true. False, changing nothing, for an index outside the range, a
// channel whose type does not allow the write or a number that is not a field. The markers 3, 31 and 97
// themselves are written and return false.
bool SetDeviceStateWord(SLEXStateImage& image, std::uint16_t field, std::uint16_t channel,
                        const StateWordBuffer& in);

// RA2: writes the field widened to 32 bits (signed fields with their sign); writes nothing for an index
// outside the range or a number that is not a field. Reading fields 62, 63 and 66 sets the read marker.
void GetDeviceStateWord(RA2StateImage& image, std::uint16_t field, std::uint16_t channel, std::int32_t& out);

} // namespace Corvane::SonicLoom
