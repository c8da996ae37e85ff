#pragma once

// The copy, fill, clear and add kernels of the wider levels, written once over a register width V
// (VectorTraits.h). Every path writes exactly the bytes of the request: a first unaligned register,
// aligned registers from the next register boundary, and a last unaligned register that ends at the
// request's end. Large requests stream past the cache by the largest-cache query's answer.
// Included only by files built for those levels; internal linkage throughout.

#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/StreamingObserver.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace Corvane::SignalPrimitives
{
namespace
{

// Fills and clears beyond this stream when the largest cache is smaller than the request; copies
// beyond kStreamCopyBytes stream when they are at least half of it.
constexpr std::uint64_t kStreamFillBytes = 0x200000;
constexpr std::uint64_t kStreamCopyBytes = 0x400000;

inline bool IsAligned(const void* p, std::uintptr_t alignment)
{
    return (reinterpret_cast<std::uintptr_t>(p) & (alignment - 1)) == 0;
}

// The first register boundary above p.
template <class V> std::uint8_t* NextBoundary(std::uint8_t* p)
{
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
    return p + (V::kBytes - (a & (V::kBytes - 1)));
}

inline bool LargestCacheBelow(std::uint64_t bytes)
{
    std::int32_t size = 0;
    return GetLargestCacheSize(&size) == kStatusOk && size > 0 && static_cast<std::uint64_t>(size) < bytes;
}

inline bool LargestCacheAtMostTwice(std::uint64_t bytes)
{
    std::int32_t size = 0;
    return GetLargestCacheSize(&size) == kStatusOk && size > 0 &&
           2 * bytes >= static_cast<std::uint64_t>(size);
}

// Whole registers from q (a register boundary) up to end; streamed, or four at a time through the cache.
template <class V>
std::uint8_t* StoreBody(std::uint8_t* q, const std::uint8_t* end, typename V::Int v, bool stream)
{
    if (stream)
    {
        StreamingObserver::Report(static_cast<std::uint64_t>(end - q) & ~(V::kBytes - 1));
        for (; q + V::kBytes <= end; q += V::kBytes)
            V::Stream(q, v);
        _mm_sfence();
        return q;
    }
    for (; q + 4 * V::kBytes <= end; q += 4 * V::kBytes)
    {
        V::StoreA(q, v);
        V::StoreA(q + V::kBytes, v);
        V::StoreA(q + 2 * V::kBytes, v);
        V::StoreA(q + 3 * V::kBytes, v);
    }
    for (; q + V::kBytes <= end; q += V::kBytes)
        V::StoreA(q, v);
    return q;
}

template <class V> void* VectorFill32(const std::uint32_t* pattern, void* dst, std::uint32_t count)
{
    const std::uint32_t value = *pattern;
    std::uint8_t* p = static_cast<std::uint8_t*>(dst);
    const std::uint64_t bytes = std::uint64_t{4} * count;
    if (bytes < V::kBytes)
    {
        for (std::uint64_t i = 0; i < bytes; i += 4)
            std::memcpy(p + i, &value, 4);
        return dst;
    }
    const bool stream = IsAligned(p, 4) && bytes > kStreamFillBytes && LargestCacheBelow(bytes);
    std::uint8_t* const end = p + bytes;
    const typename V::Int head = V::Broadcast(value);
    V::StoreU(p, head);
    // The aligned registers start (boundary - p) bytes into the pattern's 4-byte cycle.
    std::uint8_t* q = NextBoundary<V>(p);
    const unsigned phase = static_cast<unsigned>(q - p) & 3;
    const std::uint32_t rotated = phase == 0 ? value : (value >> (8 * phase)) | (value << (32 - 8 * phase));
    StoreBody<V>(q, end, V::Broadcast(rotated), stream);
    V::StoreU(end - V::kBytes, head); // bytes is a multiple of 4: in phase with the start
    return dst;
}

template <class V> void* VectorClear(void* dst, std::int64_t count)
{
    std::uint8_t* p = static_cast<std::uint8_t*>(dst);
    const std::uint64_t bytes = static_cast<std::uint64_t>(count);
    if (bytes < V::kBytes)
    {
        std::memset(p, 0, bytes);
        return dst;
    }
    const bool stream = bytes > kStreamFillBytes && LargestCacheBelow(bytes);
    std::uint8_t* const end = p + bytes;
    V::StoreU(p, V::Zero());
    StoreBody<V>(NextBoundary<V>(p), end, V::Zero(), stream);
    V::StoreU(end - V::kBytes, V::Zero());
    return dst;
}

template <class V> void* VectorCopy(const void* src, void* dst, std::uint32_t count)
{
    const std::uint8_t* s = static_cast<const std::uint8_t*>(src);
    std::uint8_t* d = static_cast<std::uint8_t*>(dst);
    if (count < V::kBytes)
    {
        std::memcpy(d, s, count);
        return dst;
    }
    const bool stream = count > kStreamCopyBytes && LargestCacheAtMostTwice(count);
    V::StoreU(d, V::LoadU(s));
    std::uint64_t offset = static_cast<std::uint64_t>(NextBoundary<V>(d) - d);
    if (stream)
    {
        StreamingObserver::Report((count - offset) & ~(V::kBytes - 1));
        for (; offset + V::kBytes <= count; offset += V::kBytes)
            V::Stream(d + offset, V::LoadU(s + offset));
        _mm_sfence();
    }
    else
    {
        for (; offset + 4 * V::kBytes <= count; offset += 4 * V::kBytes)
        {
            const typename V::Int r0 = V::LoadU(s + offset);
            const typename V::Int r1 = V::LoadU(s + offset + V::kBytes);
            const typename V::Int r2 = V::LoadU(s + offset + 2 * V::kBytes);
            const typename V::Int r3 = V::LoadU(s + offset + 3 * V::kBytes);
            V::StoreA(d + offset, r0);
            V::StoreA(d + offset + V::kBytes, r1);
            V::StoreA(d + offset + 2 * V::kBytes, r2);
            V::StoreA(d + offset + 3 * V::kBytes, r3);
        }
        for (; offset + V::kBytes <= count; offset += V::kBytes)
            V::StoreA(d + offset, V::LoadU(s + offset));
    }
    V::StoreU(d + count - V::kBytes, V::LoadU(s + count - V::kBytes));
    return dst;
}

inline void AddOne(const float* src, float* dst, std::int32_t i)
{
    float a;
    float b;
    std::memcpy(&a, dst + i, sizeof a);
    std::memcpy(&b, src + i, sizeof b);
    a = a + b;
    std::memcpy(dst + i, &a, sizeof a);
}

// Every element is one single-precision addition, whatever the path.
template <class V> void VectorAdd(const float* src, float* dst, std::int32_t count)
{
    constexpr std::int32_t kLanes = static_cast<std::int32_t>(V::kBytes / sizeof(float));
    std::int32_t i = 0;
    if (count >= 2 * kLanes)
    {
        if (IsAligned(dst, 4))
            for (; !IsAligned(dst + i, V::kBytes); ++i)
                AddOne(src, dst, i);
        if (IsAligned(dst + i, V::kBytes))
        {
            for (; i + 2 * kLanes <= count; i += 2 * kLanes)
            {
                const typename V::Float a = V::Add(V::LoadFA(dst + i), V::LoadFU(src + i));
                const typename V::Float b = V::Add(V::LoadFA(dst + i + kLanes), V::LoadFU(src + i + kLanes));
                V::StoreFA(dst + i, a);
                V::StoreFA(dst + i + kLanes, b);
            }
        }
        else
        {
            for (; i + 2 * kLanes <= count; i += 2 * kLanes)
            {
                const typename V::Float a = V::Add(V::LoadFU(dst + i), V::LoadFU(src + i));
                const typename V::Float b = V::Add(V::LoadFU(dst + i + kLanes), V::LoadFU(src + i + kLanes));
                V::StoreFU(dst + i, a);
                V::StoreFU(dst + i + kLanes, b);
            }
        }
    }
    for (; i < count; ++i)
        AddOne(src, dst, i);
}

} // namespace
} // namespace Corvane::SignalPrimitives
