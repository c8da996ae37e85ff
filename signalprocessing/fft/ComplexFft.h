#pragma once

// The complex FFT of 8 to 131072 points with the bit reversal folded into its first pass, on which
// the real FFT of orders 7 to 17 runs: natural-order interleaved pairs in and out, no scaling. The
// first pass gathers its inputs through the bit-reversal table into the blocked split layout (four
// real parts, then four imaginary parts) of a work area; radix-4 and radix-8 passes follow, and the
// last of them writes the interleaved result.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// src and dst may be the same array, else they do not overlap; any 4-byte alignment. The work buffer
// (n pairs, 16-byte aligned) is touched only when dst cannot hold the passes: in place, or a dst that
// is not 16-byte aligned. n = 8 reads neither table nor work buffer.
void ComplexFftReorderForward(const float* src, float* dst, std::int64_t n, const float* twiddles,
                              const std::int32_t* bitReverseTable, float* work);
void ComplexFftReorderInverse(const float* src, float* dst, std::int64_t n, const float* twiddles,
                              const std::int32_t* bitReverseTable, float* work);

// The passes after the first pass on a blocked split work area (16-byte aligned), the last one
// writing dst (the work area itself or apart from it); returns the twiddle cursor after the last pass.
const float* FftPassesForward(float* work, float* dst, std::int64_t n, const float* twiddles);
const float* FftPassesInverse(float* work, float* dst, std::int64_t n, const float* twiddles);

} // namespace Corvane::SignalPrimitives::Baseline
