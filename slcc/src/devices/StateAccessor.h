#pragma once

#include "slcc/src/Controller/SUSBParameterInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Corvane::SonicLoom
{

// Where one registered parameter lives in a rack state block (index, sub-index) and how its word
// or bit is read and written. Blocks are raw little-endian bytes; shift tables give word offsets.
struct StateAccessor
{
    using Getter = std::function<std::uint16_t(const std::uint8_t* block, int index, int subIndex,
                                               const std::uint16_t* shift)>;
    using Setter = std::function<void(std::uint8_t* block, int index, int subIndex, std::uint16_t value,
                                      const std::uint16_t* shift)>;

    int index = 0;
    int subIndex = 0;
    bool isString = false;
    int dataSize = 0;
    Getter GetValFromState;
    Setter SetValFromState;

    // Picks the reader and writer from the description's value type; types without an accessor
    // get placeholders that warn on every use.
    static StateAccessor Make(const SUSBParameterInfo& info, int index, int subIndex);

    // The word (value, enum, level, string) and bit (bitfield) accessors.
    static std::uint16_t ReadWord(const std::uint8_t* block, int index, int subIndex,
                                  const std::uint16_t* shift);
    static void WriteWord(std::uint8_t* block, int index, int subIndex, std::uint16_t value,
                          const std::uint16_t* shift);
    static std::uint16_t ReadBit(const std::uint8_t* block, int index, int subIndex,
                                 const std::uint16_t* shift);
    static void WriteBit(std::uint8_t* block, int index, int subIndex, std::uint16_t value,
                         const std::uint16_t* shift);
};

} // namespace Corvane::SonicLoom
