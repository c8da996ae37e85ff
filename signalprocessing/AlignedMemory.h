#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The system allocator beneath the aligned blocks; tests install one that records the requests.
struct SystemAllocator
{
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* block);

    static SystemAllocator Standard();
    // Installs an allocator (its two functions replace malloc and free) and returns the previous one.
    static SystemAllocator Install(SystemAllocator allocator);
};

// A 64-byte aligned block of n bytes, or null for n <= 0, n >= 0x7fffffb8 (n plus the 72 bytes of
// bookkeeping would not fit in 31 bits) or a failed allocation. The allocator's own pointer sits in the
// 8 bytes before the returned address.
void* AlignedAlloc(std::int32_t n);
// Releases a block of AlignedAlloc; null is ignored.
void AlignedFree(void* block);

} // namespace Corvane::SignalPrimitives
