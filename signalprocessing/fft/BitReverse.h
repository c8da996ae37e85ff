#pragma once

// The bit-reversal permutations of interleaved complex floats that the complex FFT on bit-reversed
// input needs first: the block method (4 x 4 blocks transposed on the way, driven by the bit-reversal
// index table) and the swap method (quads exchanged as the swap-pair table lists). They move bits only.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// Position p receives the element that stood at rev_m(p), n = 2^m; n = 8 or at least 16. The table is
// BuildBitReverseTable's for m (unread for n = 8). Any address; the result never depends on it.
void BitReverseBlocksInPlace(float* data, std::int64_t n, const std::int32_t* table);
// The same from source to a destination that does not overlap it; the source is left unchanged.
void BitReverseBlocks(const float* source, float* destination, std::int64_t n, const std::int32_t* table);
// The same by the swap-pair list of BuildBitReversePairs for m; any n (below 4 nothing moves).
void BitReverseSwapsInPlace(float* data, std::int64_t n, const std::int32_t* pairs);

} // namespace Corvane::SignalPrimitives::Baseline
