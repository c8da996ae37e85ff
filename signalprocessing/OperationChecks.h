#pragma once

// The argument checks of the vector operations, shared by every level's implementation and run before
// its kernel. Included by files of different processor levels, so everything here has internal
// linkage: no level may end up calling another level's copy.

#include "signalprocessing/Status.h"

#include <cstdint>
#include <cstring>

namespace Corvane::SignalPrimitives
{
namespace
{

template <void (*Kernel)(const float*, float*, std::int32_t)>
Status CheckedAddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    if (src == nullptr || srcDst == nullptr)
        return kStatusNullPointer;
    if (len <= 0)
        return kStatusBadLength;
    Kernel(src, srcDst, len);
    return kStatusOk;
}

// The copy kernels take 32-bit byte counts: longer copies go in pieces of 0x7fffffe0 bytes.
template <void* (*Kernel)(const void*, void*, std::uint32_t)>
Status CheckedCopy(const float* src, float* dst, std::int32_t len)
{
    if (src == nullptr || dst == nullptr)
        return kStatusNullPointer;
    if (len <= 0)
        return kStatusBadLength;
    constexpr std::int32_t kPieceFloats = 0x1ffffff8;
    while (len > 0x1fffffff)
    {
        Kernel(src, dst, 4u * kPieceFloats);
        src += kPieceFloats;
        dst += kPieceFloats;
        len -= kPieceFloats;
    }
    Kernel(src, dst, 4u * static_cast<std::uint32_t>(len));
    return kStatusOk;
}

template <void* (*Kernel)(const std::uint32_t*, void*, std::uint32_t)>
Status CheckedSet(float value, float* dst, std::int32_t len)
{
    if (dst == nullptr)
        return kStatusNullPointer;
    if (len <= 0)
        return kStatusBadLength;
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    Kernel(&pattern, dst, static_cast<std::uint32_t>(len));
    return kStatusOk;
}

template <void* (*Kernel)(void*, std::int64_t)> Status CheckedZero(float* dst, std::int32_t len)
{
    if (dst == nullptr)
        return kStatusNullPointer;
    if (len <= 0)
        return kStatusBadLength;
    Kernel(dst, std::int64_t{4} * len);
    return kStatusOk;
}

} // namespace
} // namespace Corvane::SignalPrimitives
