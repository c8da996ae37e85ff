#include "signalprocessing/fft/FftTables.h"

namespace Corvane::SignalPrimitives
{

float QuarterWaveSin(const float* table, int s, std::int64_t u)
{
    const std::int64_t size = std::int64_t{1} << s;
    const std::int64_t quarter = size / 4;
    u &= size - 1;
    if (u <= quarter)
        return table[u];
    if (u <= 2 * quarter)
        return table[2 * quarter - u];
    if (u <= 3 * quarter)
        return -table[u - 2 * quarter];
    return -table[4 * quarter - u];
}

float QuarterWaveCos(const float* table, int s, std::int64_t u)
{
    return QuarterWaveSin(table, s, u + (std::int64_t{1} << s) / 4);
}

std::uint32_t ReverseBits(std::uint32_t i, int bits)
{
    std::uint32_t r = 0;
    for (int b = 0; b < bits; ++b, i >>= 1)
        r = (r << 1) | (i & 1);
    return r;
}

std::uint8_t* RoundUp64(void* address)
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    return reinterpret_cast<std::uint8_t*>((a + 63) & ~std::uintptr_t{63});
}

std::uint8_t* BuildSineTable(int s, float* destination, TrigKernel32f sine, TrigKernel32f cosine)
{
    const std::int64_t size = std::int64_t{1} << s;
    const std::int64_t eighth = size / 8;
    const std::int64_t quarter = size / 4;
    const double step = 6.283185307179586 / static_cast<double>(size);
    for (std::int64_t k = 0; k <= eighth; ++k)
        destination[k] = static_cast<float>(static_cast<double>(k) * step);
    for (std::int64_t k = eighth + 1; k <= quarter; ++k)
        destination[k] = static_cast<float>(static_cast<double>(quarter - k) * step);
    // Only angles up to an eighth of a turn reach the kernels: sines below it, the cosines of the
    // complements above.
    sine(destination, destination, static_cast<int>(eighth + 1));
    cosine(destination + eighth + 1, destination + eighth + 1, static_cast<int>(eighth));
    return RoundUp64(destination + quarter + 1);
}

std::uint8_t* BuildBitReverseTable(int n, std::int32_t* destination)
{
    if (n < 2)
        return reinterpret_cast<std::uint8_t*>(destination);
    const int bits = n - 2;
    const std::uint32_t count = std::uint32_t{1} << bits;
    std::uint32_t reversed = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        destination[i] = static_cast<std::int32_t>(2 * reversed);
        // The reversed increment: clear the leading ones from the top, then set the first clear bit.
        std::uint32_t bit = count >> 1;
        while (bit != 0 && (reversed & bit) != 0)
        {
            reversed ^= bit;
            bit >>= 1;
        }
        reversed |= bit;
    }
    destination[count] = 0;
    return RoundUp64(destination + count + 1);
}

namespace
{

std::uint32_t Reverse(std::uint32_t value, int bits)
{
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((value >> i) & 1u) << (bits - 1 - i);
    return r;
}

} // namespace

std::uint8_t* BuildBitReversePairs(int b, std::int32_t* destination)
{
    if (b < 2)
        return reinterpret_cast<std::uint8_t*>(destination);
    const int bits = b - 2;
    const std::uint32_t count = std::uint32_t{1} << bits;
    std::uint32_t next = 0;
    std::uint32_t selfReversed = count - 1;
    for (std::uint32_t i = 1; i < count; ++i)
    {
        const std::uint32_t r = Reverse(i, bits);
        if (i < r)
        {
            destination[next++] = static_cast<std::int32_t>(4 * i);
            destination[next++] = static_cast<std::int32_t>(4 * r);
        }
        else if (i == r)
            destination[selfReversed--] = static_cast<std::int32_t>(4 * i);
    }
    destination[next] = 0;
    destination[count] = 0;
    return RoundUp64(destination + count + 1);
}

std::uint8_t* BuildTiledBitReverseTable(int m, int tileBits, std::int32_t* destination)
{
    const int tileIndexBits = m - 2 * tileBits;
    const std::uint32_t tiles = std::uint32_t{1} << tileIndexBits;
    for (std::uint32_t c = 0; c < tiles; ++c)
        destination[c] = static_cast<std::int32_t>(Reverse(c, tileIndexBits) << tileBits);
    return BuildBitReversePairs(2 * tileBits, destination + tiles);
}

int FftPassPlan(int n, int firstBits, FftPass passes[16])
{
    int count = 0;
    int remaining = n - firstBits;
    std::int64_t span = std::int64_t{1} << firstBits;
    while (remaining > 0)
    {
        const int radix = remaining % 3 != 0 ? 4 : 8;
        passes[count++] = {radix, span};
        span *= radix;
        remaining -= radix == 4 ? 2 : 3;
    }
    return count;
}

std::uint8_t* BuildComplexTwiddles(int n, const float* sine, int s, float* destination)
{
    return BuildComplexTwiddles(n, sine, s, destination, 4);
}

std::uint8_t* BuildComplexTwiddles(int n, const float* sine, int s, float* destination, int width)
{
    if (n <= 3)
        return reinterpret_cast<std::uint8_t*>(destination);
    float* out = destination;
    FftPass plan[16];
    const int passes = FftPassPlan(n, 2, plan);
    for (int i = 0; i < passes; ++i)
    {
        const int radix = plan[i].radix;
        const std::int64_t span = plan[i].span;
        const std::int64_t stride = (std::int64_t{1} << s) / (span * radix);
        const std::int64_t block = span < width ? 4 : width;
        for (std::int64_t g = 0; g < span; g += block)
            for (int slot = 1; slot < radix; ++slot)
            {
                for (std::int64_t k = g; k < g + block; ++k)
                    *out++ = QuarterWaveCos(sine, s, slot * k * stride);
                for (std::int64_t k = g; k < g + block; ++k)
                    *out++ = -QuarterWaveSin(sine, s, slot * k * stride);
            }
    }
    return RoundUp64(destination + (std::int64_t{2} << n));
}

namespace
{

template <typename Factor>
std::uint8_t* BuildBinFactors(int order, const float* sine, int s, float* destination, Factor factor)
{
    const std::int64_t quarter = (std::int64_t{1} << order) / 4;
    const std::int64_t stride = std::int64_t{1} << (s - order);
    for (std::int64_t k = 1; k <= quarter; ++k)
    {
        float* pair = destination + 2 * SplitTablePosition(static_cast<int>(k));
        factor(QuarterWaveCos(sine, s, k * stride), QuarterWaveSin(sine, s, k * stride), pair);
    }
    return RoundUp64(destination + 2 * quarter);
}

} // namespace

std::uint8_t* BuildSplitTwiddles(int order, const float* sine, int s, float* destination)
{
    return BuildBinFactors(order, sine, s, destination,
                           [](float c, float sn, float* pair)
                           {
                               pair[0] = 0.5f * c;
                               pair[1] = static_cast<float>(0.5 - 0.5 * static_cast<double>(sn));
                           });
}

std::uint8_t* BuildMergeTwiddles(int order, const float* sine, int s, float* destination)
{
    return BuildBinFactors(order, sine, s, destination,
                           [](float c, float sn, float* pair)
                           {
                               pair[0] = c;
                               pair[1] = -sn;
                           });
}

} // namespace Corvane::SignalPrimitives
