// The level-0 kernels: SSE2 only, the one instruction set every x86-64 processor has, since every
// processor without SSE4.2 runs this level.
#include "signalprocessing/Baseline.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/StreamingObserver.h"

#include <emmintrin.h>

#include <cstring>
#include <initializer_list>

namespace Corvane::SignalPrimitives
{

namespace
{

// A fill of more elements than this (1 MiB) looks at the outer cache; so does a clear of more bytes
// than kClearLargeBytes and a copy of more bytes than kCopyLargeBytes.
constexpr std::uint64_t kFillLargeElements = 0x40000;
constexpr std::int64_t kClearLargeBytes = 0x80000;
constexpr std::uint32_t kCopyLargeBytes = 0x20000;
// Longer runs of whole scaling blocks prefetch past the cache.
constexpr std::int32_t kScalePrefetchElements = 0x40000;

using Byte = std::uint8_t;

template <typename T> inline void Store(Byte* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

template <typename T> inline T Load(const Byte* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline bool AlignedTo(const void* p, std::uintptr_t alignment)
{
    return (reinterpret_cast<std::uintptr_t>(p) & (alignment - 1)) == 0;
}

inline float LoadFloat(const float* p)
{
    return Load<float>(reinterpret_cast<const Byte*>(p));
}

inline void StoreFloat(float* p, float value)
{
    Store(reinterpret_cast<Byte*>(p), value);
}

// 4, 8 or 12 bytes of the pattern from p (12 as two overlapping 8-byte stores).
inline void FillTail(Byte* p, std::uint64_t bytes, std::uint32_t pattern)
{
    const std::uint64_t pair = (static_cast<std::uint64_t>(pattern) << 32) | pattern;
    if (bytes == 4)
        Store(p, pattern);
    else if (bytes == 8)
        Store(p, pair);
    else if (bytes == 12)
    {
        Store(p, pair);
        Store(p + 4, pair);
    }
}

// 1 to 15 zero bytes with at most two overlapping stores (single bytes below 4).
inline void ClearSmall(Byte* p, std::int64_t n)
{
    if (n >= 8)
    {
        if (n > 8)
            Store<std::uint64_t>(p, 0);
        Store<std::uint64_t>(p + n - 8, 0);
    }
    else if (n >= 4)
    {
        if (n > 4)
            Store<std::uint32_t>(p, 0);
        Store<std::uint32_t>(p + n - 4, 0);
    }
    else
    {
        for (std::int64_t i = 0; i < n; ++i)
            p[i] = 0;
    }
}

// The last 0 to 15 bytes of a copy: 8, then 4, then single bytes.
inline void CopyBelow16(const Byte*& s, Byte*& d, std::uint32_t& n)
{
    if (n & 8)
    {
        Store(d, Load<std::uint64_t>(s));
        s += 8;
        d += 8;
    }
    if (n & 4)
    {
        Store(d, Load<std::uint32_t>(s));
        s += 4;
        d += 4;
    }
    for (std::uint32_t i = 0; i < (n & 3); ++i)
        d[i] = s[i];
    n = 0;
}

} // namespace

void* FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count)
{
    std::uint32_t value = *pattern;
    Byte* p = static_cast<Byte*>(dst);
    std::uint64_t n = count;

    if (!AlignedTo(p, 4))
    {
        if (!AlignedTo(p, 2))
        {
            // Odd addresses take neither the vector nor the streaming path.
            for (std::uint64_t i = 0; i < n; ++i)
                Store(p + 4 * i, value);
            return dst;
        }
        // Two bytes past a 4-byte boundary: the first and the last element now, then the pattern with
        // its halves exchanged from the next boundary; the range's last two bytes are already written.
        Store(p, value);
        Store(p + 4 * n - 4, value);
        if (n == 1)
            return dst;
        value = (value >> 16) | (value << 16);
        p += 2;
        n -= 1;
    }

    const __m128i vector = _mm_set1_epi32(static_cast<int>(value));
    std::uint64_t bytes;
    if (n > kFillLargeElements)
    {
        while (!AlignedTo(p, 16))
        {
            Store(p, value);
            p += 4;
            --n;
        }
        const std::uint64_t cache = QueryCacheSize();
        if (cache != ProcessorInfo::kUnknownCacheSize && n > cache / 4)
        {
            StreamingObserver::Report((n / 4) * 16);
            for (std::uint64_t block = n / 4; block > 0; --block)
            {
                _mm_stream_si128(reinterpret_cast<__m128i*>(p), vector);
                p += 16;
            }
            _mm_sfence();
            FillTail(p, 4 * (n % 4), value);
            return dst;
        }
        bytes = 4 * n;
    }
    else
    {
        bytes = 4 * n;
        if (bytes < 16)
        {
            FillTail(p, bytes, value);
            return dst;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), vector);
        const std::uint64_t step = 16 - (reinterpret_cast<std::uintptr_t>(p) & 15);
        p += step;
        bytes -= step;
        if (bytes == 0)
            return dst;
    }

    while (bytes >= 64)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), vector);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), vector);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), vector);
        _mm_store_si128(reinterpret_cast<__m128i*>(p + 48), vector);
        p += 64;
        bytes -= 64;
    }
    while (bytes >= 16)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), vector);
        p += 16;
        bytes -= 16;
    }
    FillTail(p, bytes, value);
    return dst;
}

void* ClearBytes(void* dst, std::int64_t count)
{
    Byte* p = static_cast<Byte*>(dst);
    std::int64_t n = count;
    if (n < 16)
    {
        ClearSmall(p, n);
        return dst;
    }
    if (!AlignedTo(p, 16))
    {
        const std::uintptr_t head = 16 - (reinterpret_cast<std::uintptr_t>(p) & 15);
        if (head & 1)
            *p++ = 0;
        if (head & 2)
        {
            Store<std::uint16_t>(p, 0);
            p += 2;
        }
        if (head & 4)
        {
            Store<std::uint32_t>(p, 0);
            p += 4;
        }
        if (head & 8)
        {
            Store<std::uint64_t>(p, 0);
            p += 8;
        }
        n -= static_cast<std::int64_t>(head);
    }

    const __m128i zero = _mm_setzero_si128();
    if (n >= 64)
    {
        if (n > kClearLargeBytes)
        {
            const std::uint64_t cache = QueryCacheSize();
            if (cache != ProcessorInfo::kUnknownCacheSize && static_cast<std::uint64_t>(n) >= cache)
            {
                StreamingObserver::Report(static_cast<std::uint64_t>(n / 16) * 16);
                for (std::int64_t block = n / 16; block > 0; --block)
                {
                    _mm_stream_si128(reinterpret_cast<__m128i*>(p), zero);
                    p += 16;
                }
                _mm_sfence();
                if (n % 16 != 0)
                    ClearSmall(p, n % 16);
                return dst;
            }
        }
        while (n >= 64)
        {
            _mm_store_si128(reinterpret_cast<__m128i*>(p), zero);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), zero);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), zero);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 48), zero);
            p += 64;
            n -= 64;
        }
    }
    while (n >= 16)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(p), zero);
        p += 16;
        n -= 16;
    }
    if (n > 0)
        ClearSmall(p, n);
    return dst;
}

void AddKernel32f(const float* src, float* dst, std::int32_t count)
{
    std::int32_t i = 0;
    if (count >= 11)
    {
        std::int32_t blockEnd;
        bool alignedStores = false;
        if (!AlignedTo(dst, 4))
        {
            blockEnd = count & ~7;
        }
        else
        {
            for (; !AlignedTo(dst + i, 16); ++i)
                StoreFloat(dst + i, LoadFloat(dst + i) + LoadFloat(src + i));
            blockEnd = i + ((count - i) & ~7);
            alignedStores = true;
        }
        const bool alignedLoads = alignedStores && AlignedTo(src + i, 16);
        for (; i < blockEnd; i += 8)
        {
            _mm_prefetch(reinterpret_cast<const char*>(src + i) + 64, _MM_HINT_T0);
            __m128 s0, s1, d0, d1;
            if (alignedLoads)
            {
                s0 = _mm_load_ps(src + i);
                s1 = _mm_load_ps(src + i + 4);
            }
            else
            {
                s0 = _mm_loadu_ps(src + i);
                s1 = _mm_loadu_ps(src + i + 4);
            }
            if (alignedStores)
            {
                d0 = _mm_add_ps(_mm_load_ps(dst + i), s0);
                d1 = _mm_add_ps(_mm_load_ps(dst + i + 4), s1);
                _mm_store_ps(dst + i, d0);
                _mm_store_ps(dst + i + 4, d1);
            }
            else
            {
                d0 = _mm_add_ps(_mm_loadu_ps(dst + i), s0);
                d1 = _mm_add_ps(_mm_loadu_ps(dst + i + 4), s1);
                _mm_storeu_ps(dst + i, d0);
                _mm_storeu_ps(dst + i + 4, d1);
            }
        }
    }
    for (; i < count; ++i)
        StoreFloat(dst + i, LoadFloat(dst + i) + LoadFloat(src + i));
}

void ScaleKernel(float* data, std::int32_t length, float factor)
{
    std::int32_t i = 0;
    if (length >= 11)
    {
        const __m128 f = _mm_set1_ps(factor);
        std::int32_t blockEnd;
        bool aligned = false;
        if (!AlignedTo(data, 4))
        {
            blockEnd = length & ~7;
        }
        else
        {
            for (; !AlignedTo(data + i, 16); ++i)
                StoreFloat(data + i, LoadFloat(data + i) * factor);
            blockEnd = i + ((length - i) & ~7);
            aligned = true;
        }
        const bool prefetch = blockEnd - i > kScalePrefetchElements;
        for (; i < blockEnd; i += 8)
        {
            if (prefetch)
                _mm_prefetch(reinterpret_cast<const char*>(data + i) + 64, _MM_HINT_NTA);
            if (aligned)
            {
                _mm_store_ps(data + i, _mm_mul_ps(_mm_load_ps(data + i), f));
                _mm_store_ps(data + i + 4, _mm_mul_ps(_mm_load_ps(data + i + 4), f));
            }
            else
            {
                _mm_storeu_ps(data + i, _mm_mul_ps(_mm_loadu_ps(data + i), f));
                _mm_storeu_ps(data + i + 4, _mm_mul_ps(_mm_loadu_ps(data + i + 4), f));
            }
        }
    }
    for (; i < length; ++i)
        StoreFloat(data + i, LoadFloat(data + i) * factor);
}

double SquareRoot64f(double x)
{
    // The instruction itself: the library's sqrt may report a domain error through errno.
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
}

void* Baseline::BulkCopy(const void* src, void* dst, std::uint32_t count)
{
    const Byte* s = static_cast<const Byte*>(src);
    Byte* d = static_cast<Byte*>(dst);
    std::uint32_t n = count;
    if (n < 16)
    {
        CopyBelow16(s, d, n);
        return dst;
    }

    if (!AlignedTo(d, 16))
    {
        if (reinterpret_cast<std::uintptr_t>(d) & 1)
        {
            *d++ = *s++;
            --n;
        }
        if (reinterpret_cast<std::uintptr_t>(d) & 2)
        {
            Store(d, Load<std::uint16_t>(s));
            s += 2;
            d += 2;
            n -= 2;
        }
        if (reinterpret_cast<std::uintptr_t>(d) & 4)
        {
            Store(d, Load<std::uint32_t>(s));
            s += 4;
            d += 4;
            n -= 4;
        }
        if (reinterpret_cast<std::uintptr_t>(d) & 8)
        {
            Store(d, Load<std::uint64_t>(s));
            s += 8;
            d += 8;
            n -= 8;
        }
    }

    if (n >= 128)
    {
        if (n > kCopyLargeBytes)
        {
            const std::uint64_t cache = QueryCacheSize();
            if (cache != ProcessorInfo::kUnknownCacheSize && n > cache / 2)
            {
                StreamingObserver::Report(n & ~15u);
                for (std::uint32_t piece = n / 16; piece > 0; --piece)
                {
                    _mm_stream_si128(reinterpret_cast<__m128i*>(d),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
                    s += 16;
                    d += 16;
                }
                _mm_sfence();
                n &= 15;
                CopyBelow16(s, d, n);
                return dst;
            }
        }
        const bool alignedSource = AlignedTo(s, 16);
        for (; n >= 128; n -= 128, s += 128, d += 128)
        {
            __m128i r[8];
            if (alignedSource)
                for (int k = 0; k < 8; ++k)
                    r[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(s) + k);
            else
                for (int k = 0; k < 8; ++k)
                    r[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s) + k);
            for (int k = 0; k < 8; ++k)
                _mm_store_si128(reinterpret_cast<__m128i*>(d) + k, r[k]);
        }
    }

    for (std::uint32_t piece : {64u, 32u, 16u})
    {
        if (n == 0)
            return dst;
        if (n & piece)
        {
            for (std::uint32_t k = 0; k < piece / 16; ++k)
                _mm_store_si128(reinterpret_cast<__m128i*>(d) + k,
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(s) + k));
            s += piece;
            d += piece;
            n -= piece;
        }
    }
    CopyBelow16(s, d, n);
    return dst;
}

} // namespace Corvane::SignalPrimitives
