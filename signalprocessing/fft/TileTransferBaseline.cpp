// The tile moves at level 0, through memcpy: the result never depends on the alignment of the array.
#include "signalprocessing/fft/TileTransfer.h"

#include <cstring>

namespace Corvane::SignalPrimitives
{

void Baseline::GatherTile(const float* source, float* work, std::int64_t stride, std::int64_t rows,
                          std::int32_t columns)
{
    for (std::int64_t i = 0; i < rows; ++i)
        std::memcpy(work + 2 * i * columns, source + 2 * i * stride, 8 * static_cast<std::size_t>(columns));
}

void Baseline::ScatterTile(float* destination, const float* work, std::int64_t stride, std::int64_t rows,
                           std::int32_t columns, std::int32_t mode)
{
    for (std::int64_t i = 0; i < rows; ++i)
    {
        float* row = destination + 2 * i * stride;
        const float* from = work + 2 * i * columns;
        if (mode != 1)
        {
            std::memcpy(row, from, 8 * static_cast<std::size_t>(columns));
            continue;
        }
        for (std::int32_t group = 0; group < columns / 4; ++group, from += 8)
            for (int k = 0; k < 4; ++k)
            {
                std::memcpy(row + 8 * group + 2 * k, from + k, sizeof(float));
                std::memcpy(row + 8 * group + 2 * k + 1, from + 4 + k, sizeof(float));
            }
    }
}

void Baseline::GatherTilePlanar(const float* real, const float* imaginary, float* work, std::int64_t stride,
                                std::int32_t rows, std::int32_t columns)
{
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t group = 0; group < columns / 4; ++group, work += 8)
        {
            std::memcpy(work, real + i * stride + 4 * group, 4 * sizeof(float));
            std::memcpy(work + 4, imaginary + i * stride + 4 * group, 4 * sizeof(float));
        }
}

void Baseline::ScatterTilePlanar(float* real, float* imaginary, const float* work, std::int64_t stride,
                                 std::int32_t rows, std::int32_t columns)
{
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t group = 0; group < columns / 4; ++group, work += 8)
        {
            std::memcpy(real + i * stride + 4 * group, work, 4 * sizeof(float));
            std::memcpy(imaginary + i * stride + 4 * group, work + 4, 4 * sizeof(float));
        }
}

} // namespace Corvane::SignalPrimitives
