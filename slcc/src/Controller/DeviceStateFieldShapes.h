#pragma once
// The shapes of the fields of the word-addressed state blocks (SL4, SLEX), shared by their accessors
// in DeviceStateWordsSl4.cpp and DeviceStateWordsSlex.cpp. Included by those files only.

#include <cstdint>

namespace Corvane::SonicLoom::StateFieldShapes
{

enum class Shape : std::uint8_t
{
    Word,         // the word N, whatever the index
    WordArray,    // words N.., the index selects the element
    Bits,         // word N as flags, the index selects the bit
    WideBits,     // 24 flags in words N and N + 1
    AnyIndexBits, // word N widened to 32 bits, bit (index mod 32)
    Block,        // eight words
};

struct FieldShape
{
    Shape shape;
    std::uint8_t count = 0; // elements or bits
};

constexpr FieldShape Word{Shape::Word};
constexpr FieldShape Block{Shape::Block, 8};
constexpr FieldShape Array(std::uint8_t n)
{
    return {Shape::WordArray, n};
}
constexpr FieldShape Bits(std::uint8_t n)
{
    return {Shape::Bits, n};
}

inline bool Bit(std::uint16_t word, unsigned index)
{
    return ((word >> index) & 1u) != 0;
}

} // namespace Corvane::SonicLoom::StateFieldShapes
