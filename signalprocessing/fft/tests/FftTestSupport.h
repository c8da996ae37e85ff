#pragma once

// Shared pieces of the FFT tests: a record built at one processor level in buffers of exactly the
// sizes the size query reports (with guard bytes around them), pseudo-random inputs, bit comparisons.

#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/RealFftSpec.h"
#include "signalprocessing/tests/TestBuffers.h"
#include "signalprocessing/trig/TrigKernels.h"
#include "signalprocessing/trig/TrigTables.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace Corvane::SignalPrimitives::Testing
{

class FftSetup
{
public:
    FftSetup(const LevelOperations& level, int order, int flag, std::size_t specOffset = 0, int hint = 0)
    {
        std::int32_t specSize = 0, initSize = 0, workSize = 0;
        sizeStatus = level.getRealFftSize(order, flag, hint, &specSize, &initSize, &workSize);
        if (sizeStatus != 0)
            return;
        m_spec = std::make_unique<GuardedBuffer>(static_cast<std::size_t>(specSize), specOffset);
        m_init = std::make_unique<GuardedBuffer>(static_cast<std::size_t>(initSize), 0);
        m_work = std::make_unique<GuardedBuffer>(static_cast<std::size_t>(workSize), 0);
        initStatus = level.initRealFft(&record, order, flag, hint, m_spec->Data(),
                                       initSize == 0 ? nullptr : m_init->Data());
    }

    bool Ready() const { return sizeStatus == 0 && initStatus == 0; }
    // The caller's work pointer: null when the order needs none.
    std::uint8_t* Work() { return m_work && m_work->Size() > 0 ? m_work->Data() : nullptr; }
    GuardedBuffer& SpecMemory() { return *m_spec; }
    GuardedBuffer& InitBuffer() { return *m_init; }
    GuardedBuffer& WorkBuffer() { return *m_work; }

    std::int32_t sizeStatus = -1;
    std::int32_t initStatus = -1;
    RealFftSpec* record = nullptr;

private:
    std::unique_ptr<GuardedBuffer> m_spec;
    std::unique_ptr<GuardedBuffer> m_init;
    std::unique_ptr<GuardedBuffer> m_work;
};

// The tables of the complex FFT of 2^n points, as the record holds them.
class ComplexTables
{
public:
    explicit ComplexTables(int n)
        : points(std::int64_t{1} << n), m_sine(static_cast<std::size_t>(points) + 128),
          m_twiddles(static_cast<std::size_t>(2 * points) + 16),
          m_bitReverse(static_cast<std::size_t>(points / 4) + 16)
    {
        if (n > 10)
        {
            auto* table = reinterpret_cast<float*>(RoundUp64(m_sine.data()));
            BuildSineTable(n, table, Baseline::VecSin32f, Baseline::VecCos32f);
            sine = table;
            s = n;
        }
        twiddles = reinterpret_cast<float*>(RoundUp64(m_twiddles.data()));
        BuildComplexTwiddles(n, sine, s, twiddles);
        BuildBitReverseTable(n, m_bitReverse.data());
    }

    const std::int32_t* BitReverse() const { return m_bitReverse.data(); }

    std::int64_t points;
    const float* sine = SineTable1024;
    int s = 10;
    float* twiddles = nullptr;

private:
    std::vector<float> m_sine;
    std::vector<float> m_twiddles;
    std::vector<std::int32_t> m_bitReverse;
};

// The quarter-wave table a record of this order reads.
inline std::vector<float> SineSource(int order, int* s)
{
    if (order <= 10)
    {
        *s = 10;
        return std::vector<float>(SineTable1024, SineTable1024 + 257);
    }
    *s = order;
    std::vector<float> table((std::size_t{1} << order) / 4 + 1 + 64);
    BuildSineTable(order, reinterpret_cast<float*>(RoundUp64(table.data())), Baseline::VecSin32f,
                   Baseline::VecCos32f);
    const float* start = reinterpret_cast<float*>(RoundUp64(table.data()));
    return std::vector<float>(start, start + (std::size_t{1} << order) / 4 + 1);
}

// Uniform in [−1, 1), a different sequence for each seed.
inline std::vector<float> RandomFloats(std::size_t count, std::uint32_t seed)
{
    std::vector<float> v(count);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x12345;
    for (float& f : v)
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        f = static_cast<float>(static_cast<double>(x >> 40) / 8388608.0 - 1.0);
    }
    return v;
}

// Floats of a pairs spectrum: N + 2, or 2 for N = 1.
inline std::size_t PairsFloats(std::size_t n)
{
    return n == 1 ? 2 : n + 2;
}

inline bool SameBits(const float* a, const float* b, std::size_t count)
{
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

// Index of the first float whose bits differ, or count.
inline std::size_t FirstDifference(const float* a, const float* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (BitsOf(a[i]) != BitsOf(b[i]))
            return i;
    return count;
}

} // namespace Corvane::SignalPrimitives::Testing
