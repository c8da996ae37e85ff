// The bit-reversal kernels at level 0. Elements are moved as 8-byte values through memcpy, so any
// alignment of the arrays gives the same bytes.
#include "signalprocessing/fft/BitReverse.h"

#include <cstring>

namespace Corvane::SignalPrimitives
{
namespace
{

using Element = std::uint64_t;

// Above this many elements the copy writes its destination in order and reads the source where the
// table names it, so that a large destination is written sequentially.
constexpr std::int64_t kGatherThreshold = 65536;

// The 2-bit reversal that the block transposition uses for rows and columns.
constexpr int kRho[4] = {0, 2, 1, 3};

Element Load(const float* data, std::int64_t index)
{
    Element e;
    std::memcpy(&e, data + 2 * index, sizeof e);
    return e;
}

void Store(float* data, std::int64_t index, Element e)
{
    std::memcpy(data + 2 * index, &e, sizeof e);
}

void Exchange(float* data, std::int64_t i, std::int64_t j)
{
    const Element a = Load(data, i);
    Store(data, i, Load(data, j));
    Store(data, j, a);
}

// Block p of the array as rows r and columns c: element r·L + 4p + c.
void LoadBlock(const float* data, std::int64_t rowLength, std::int64_t p, Element (&block)[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            block[r][c] = Load(data, r * rowLength + 4 * p + c);
}

// new (r, 4q + s) = old (rho(s), 4p + rho(r)).
void StoreTransformed(float* data, std::int64_t rowLength, std::int64_t q, const Element (&old)[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < 4; ++s)
            Store(data, r * rowLength + 4 * q + s, old[kRho[s]][kRho[r]]);
}

} // namespace

void Baseline::BitReverseBlocksInPlace(float* data, std::int64_t n, const std::int32_t* table)
{
    if (n == 8)
    {
        Exchange(data, 1, 4);
        Exchange(data, 3, 6);
        return;
    }
    const std::int64_t rowLength = n / 4;
    for (std::int64_t q = n / 16 - 1; q >= 0; --q)
    {
        const std::int64_t p = table[q] / 8;
        if (p < q)
            continue;
        Element blockP[4][4], blockQ[4][4];
        LoadBlock(data, rowLength, p, blockP);
        LoadBlock(data, rowLength, q, blockQ);
        StoreTransformed(data, rowLength, q, blockP);
        if (p != q)
            StoreTransformed(data, rowLength, p, blockQ);
    }
}

void Baseline::BitReverseBlocks(const float* source, float* destination, std::int64_t n,
                                const std::int32_t* table)
{
    if (n == 8)
    {
        static constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        for (int i = 0; i < 8; ++i)
            Store(destination, i, Load(source, kOrder[i]));
        return;
    }
    const std::int64_t rowLength = n / 4;
    const std::int64_t blocks = n / 16;
    Element block[4][4];
    if (n <= kGatherThreshold)
    {
        // Scatter: source blocks from the last, each to the destination block the table names.
        for (std::int64_t p = blocks - 1; p >= 0; --p)
        {
            LoadBlock(source, rowLength, p, block);
            StoreTransformed(destination, rowLength, table[p] / 8, block);
        }
        return;
    }
    for (std::int64_t q = 0; q < blocks; ++q)
    {
        LoadBlock(source, rowLength, table[q] / 8, block);
        StoreTransformed(destination, rowLength, q, block);
    }
}

void Baseline::BitReverseSwapsInPlace(float* data, std::int64_t n, const std::int32_t* pairs)
{
    if (n < 4)
        return;
    const std::int64_t half = n / 2;
    const std::int32_t* entry = pairs;
    for (; entry[0] != 0; entry += 2)
    {
        const std::int64_t k2 = entry[0] / 2, c2 = entry[1] / 2; // 2k and 2c
        Exchange(data, k2, c2);
        Exchange(data, k2 + 1, half + c2);
        Exchange(data, half + k2, c2 + 1);
        Exchange(data, half + k2 + 1, half + c2 + 1);
    }
    // k = 0, then every self-reversed k that follows the pair list's 0, up to the final 0.
    std::int64_t k2 = 0;
    for (;;)
    {
        Exchange(data, k2 + 1, half + k2);
        const std::int32_t next = entry[1];
        if (next == 0)
            break;
        k2 = next / 2;
        ++entry;
    }
}

} // namespace Corvane::SignalPrimitives
