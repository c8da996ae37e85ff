#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// One row of CacheSizeTable: a CPUID leaf-2 descriptor byte and the size of the cache it names.
struct CacheSizeEntry
{
    std::uint8_t descriptor;
    std::int32_t bytes;
};

// The 55 leaf-2 descriptors of caches from 128 KiB to 24 MiB, largest first, then a row with
// descriptor 0 that ends the table (the largest-cache query).
constexpr int kCacheSizeTableRows = 55;
extern const CacheSizeEntry CacheSizeTable[kCacheSizeTableRows + 1];

// The 43 leaf-2 descriptors of caches from 512 KiB to 24 MiB, largest first, as pairs (descriptor
// byte, size byte), then one zero byte that ends the table (the streaming decisions of the copy, fill
// and clear kernels). A size byte with high nibble m and low nibble e means m * 2^(e + 18) bytes.
constexpr int kCacheDescriptorTableEntries = 43;
extern const std::uint8_t CacheDescriptorTable[2 * kCacheDescriptorTableEntries + 1];

constexpr std::uint64_t CacheDescriptorSize(std::uint8_t sizeByte)
{
    return static_cast<std::uint64_t>(sizeByte >> 4) << ((sizeByte & 15) + 18);
}

} // namespace Corvane::SignalPrimitives
