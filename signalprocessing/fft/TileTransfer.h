#pragma once

// The moves of the large-order transforms between an array viewed as rows and a contiguous work buffer:
// a tile of rows x columns points (columns a multiple of 8, at least one row) gathered row after row
// into the buffer, and scattered back, optionally from the blocked split layout. Values move bit for bit.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// Interleaved complex points; row i of the tile starts stride points after row i − 1.
void GatherTile(const float* source, float* work, std::int64_t stride, std::int64_t rows,
                std::int32_t columns);
// Mode 1: the work buffer holds each 4 points as 4 real then 4 imaginary parts, written out as pairs.
// Any other mode copies the interleaved points unchanged.
void ScatterTile(float* destination, const float* work, std::int64_t stride, std::int64_t rows,
                 std::int32_t columns, std::int32_t mode);
// Planar arrays (stride in elements) to and from the blocked split layout of the work buffer.
void GatherTilePlanar(const float* real, const float* imaginary, float* work, std::int64_t stride,
                      std::int32_t rows, std::int32_t columns);
void ScatterTilePlanar(float* real, float* imaginary, const float* work, std::int64_t stride,
                       std::int32_t rows, std::int32_t columns);

} // namespace Corvane::SignalPrimitives::Baseline
