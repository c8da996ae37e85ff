#pragma once

// The tables of the real FFT's orders 19 to 29 and their sizes: the pass twiddles of each level of the
// large-order transform (with the block twiddles of its innermost level), the bit reversal in 64 x 64
// tiles, and the split and merge factors as a fine and a coarse table whose products give every bin's
// factor. Builders write at the address they are given and return where the next table may start.

#include "signalprocessing/fft/RealFftSpec.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The byte sizes the size query reports for an order of 19 to 29.
struct LargeFftSizes
{
    std::int64_t recordBytes;
    std::int64_t init;
    std::int64_t work;
};
LargeFftSizes LargeRealFftSizes(int order);

// One level of complex order `level` at `depth`: the levels below it (or the block twiddles of its rows,
// setting complexTwiddles) first, then its own pass twiddles (passTwiddles[depth]); raises workSize to
// what the level needs. Returns the start of its pass twiddles + 4·2^level.
std::uint8_t* BuildPassTwiddles(RealFftSpec& record, int level, const float* sine, int s, int depth,
                                std::uint8_t* destination);

// Everything the large-order transform of complex order m (18 … 28) reads, from the record's
// bitReverseTable on: the bit reversal (plain for 18, tiled above), the twiddles of every level, and the
// work size. Returns the end of the depth-0 pass twiddles.
std::uint8_t* BuildLargeFftTables(RealFftSpec& record, int m, const float* sine, int s);

// Orders 19 to 29: the 1024 fine factors W_N^k (k = 1 … 1024, in the order 2, 1, 4, 3, …), then the
// N/4096 coarse factors W_N^(1024·c). The split and the merge share this form.
std::uint8_t* BuildCoarseFineTwiddles(int order, const float* sine, int s, float* destination);

constexpr int kFineFactors = 1024;

} // namespace Corvane::SignalPrimitives
