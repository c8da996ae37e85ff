#pragma once

// Byte buffers with guard bytes on both sides, for kernels that must write exactly their range.

#include <cstdint>
#include <cstring>
#include <vector>

namespace Corvane::SignalPrimitives::Testing
{

class GuardedBuffer
{
public:
    static constexpr std::size_t kGuard = 128;
    static constexpr std::uint8_t kCanary = 0xA5;

    // size usable bytes, starting offset bytes past a 64-byte boundary.
    GuardedBuffer(std::size_t size, std::size_t offset)
        : m_storage(size + offset + 2 * kGuard + 64, kCanary), m_size(size)
    {
        const auto base = reinterpret_cast<std::uintptr_t>(m_storage.data()) + kGuard;
        m_start = static_cast<std::size_t>(((base + 63) & ~std::uintptr_t{63}) + offset -
                                           reinterpret_cast<std::uintptr_t>(m_storage.data()));
    }

    std::uint8_t* Data() { return m_storage.data() + m_start; }
    float* Floats() { return reinterpret_cast<float*>(Data()); }
    std::size_t Size() const { return m_size; }

    // Pseudo-random bytes, a different sequence for each seed.
    void FillWith(std::uint32_t seed)
    {
        std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
        for (std::size_t i = 0; i < m_size; i += 8)
        {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            std::memcpy(Data() + i, &x, m_size - i < 8 ? m_size - i : 8);
        }
    }

    // Whether every byte outside the usable range still holds the canary.
    bool GuardsIntact() const
    {
        for (std::size_t i = 0; i < m_start; ++i)
            if (m_storage[i] != kCanary)
                return false;
        for (std::size_t i = m_start + m_size; i < m_storage.size(); ++i)
            if (m_storage[i] != kCanary)
                return false;
        return true;
    }

    bool SameBytes(const GuardedBuffer& other) const
    {
        return m_size == other.m_size &&
               std::memcmp(m_storage.data() + m_start, other.m_storage.data() + other.m_start, m_size) == 0;
    }

private:
    std::vector<std::uint8_t> m_storage;
    std::size_t m_size;
    std::size_t m_start = 0;
};

inline std::uint32_t BitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

inline float FloatOf(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

} // namespace Corvane::SignalPrimitives::Testing
