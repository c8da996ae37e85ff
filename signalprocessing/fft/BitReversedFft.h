#pragma once

// The complex FFT of 64 to 131072 points whose input the caller has already put into bit-reversed
// order: the real FFT of order 18 and the block transforms of the large orders run on it. Its first
// pass reads the array in stored order; the passes after it are those of the complex FFT with
// built-in reordering, so both transforms give the same bits on the same values.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// data: n interleaved pairs in bit-reversed order, any 4-byte alignment; overwritten with the
// transform in natural order, interleaved for flag 1, else left in the blocked split layout (each 4
// points as 4 real then 4 imaginary parts). work (n pairs, 16-byte aligned, apart from data) holds the
// passes when data is not 16-byte aligned and is not touched otherwise. Unscaled.
void ComplexFftBitReversedForward(float* data, std::int64_t n, const float* twiddles, float* work,
                                  std::int32_t flag);
void ComplexFftBitReversedInverse(float* data, std::int64_t n, const float* twiddles, float* work,
                                  std::int32_t flag);

} // namespace Corvane::SignalPrimitives::Baseline
