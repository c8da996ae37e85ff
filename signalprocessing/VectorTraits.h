#pragma once

// Register-wide loads, stores and adds of the wider levels, as one interface for VectorKernels.h.
// Included only by files built for those levels; internal linkage throughout.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace Corvane::SignalPrimitives
{
namespace
{

#if defined(__AVX__)
struct Avx256
{
    using Int = __m256i;
    using Float = __m256;
    static constexpr std::size_t kBytes = 32;

    static Int Broadcast(std::uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static Int Zero() { return _mm256_setzero_si256(); }
    static Int LoadU(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
    static void StoreU(void* p, Int v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    static void StoreA(void* p, Int v) { _mm256_store_si256(static_cast<__m256i*>(p), v); }
    static void Stream(void* p, Int v) { _mm256_stream_si256(static_cast<__m256i*>(p), v); }
    static Float LoadFU(const float* p) { return _mm256_loadu_ps(p); }
    static Float LoadFA(const float* p) { return _mm256_load_ps(p); }
    static void StoreFU(float* p, Float v) { _mm256_storeu_ps(p, v); }
    static void StoreFA(float* p, Float v) { _mm256_store_ps(p, v); }
    static Float Add(Float a, Float b) { return _mm256_add_ps(a, b); }
};
#endif

#if defined(__AVX512F__)
struct Avx512
{
    using Int = __m512i;
    using Float = __m512;
    static constexpr std::size_t kBytes = 64;

    static Int Broadcast(std::uint32_t v) { return _mm512_set1_epi32(static_cast<int>(v)); }
    static Int Zero() { return _mm512_setzero_si512(); }
    static Int LoadU(const void* p) { return _mm512_loadu_si512(p); }
    static void StoreU(void* p, Int v) { _mm512_storeu_si512(p, v); }
    static void StoreA(void* p, Int v) { _mm512_store_si512(p, v); }
    static void Stream(void* p, Int v) { _mm512_stream_si512(static_cast<__m512i*>(p), v); }
    static Float LoadFU(const float* p) { return _mm512_loadu_ps(p); }
    static Float LoadFA(const float* p) { return _mm512_load_ps(p); }
    static void StoreFU(float* p, Float v) { _mm512_storeu_ps(p, v); }
    static void StoreFA(float* p, Float v) { _mm512_store_ps(p, v); }
    static Float Add(Float a, Float b) { return _mm512_add_ps(a, b); }
};
#endif

} // namespace
} // namespace Corvane::SignalPrimitives
