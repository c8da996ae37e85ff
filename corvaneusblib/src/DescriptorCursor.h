#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvane::USB
{

// Walks a block of concatenated descriptors (each starting with its length byte), such as
// the class-specific bytes of an interface. Advancing past the end or over a length that
// runs beyond the block throws std::out_of_range.
class DescriptorCursor
{
public:
    DescriptorCursor(const uint8_t* start, size_t remaining) : position(start), remaining(remaining) {}

    const uint8_t* Current() const { return position; }
    size_t Remaining() const { return remaining; }
    bool AtEnd() const { return remaining == 0; }
    // Throws std::out_of_range "dereferenced past-the-end iterator" at the end and
    // "bad descriptor length" for a length of 0 or one that runs past the block.
    void Advance();

private:
    const uint8_t* position;
    size_t remaining;
};

} // namespace Corvane::USB
