#pragma once

// The plain C++ model of the real FFT at level 0: the small kernels, the complex FFT (first pass,
// radix-4 and radix-8 passes, final passes), the split, the merge and the scaling, written element by
// element in natural order with their twiddles read straight from a quarter-wave sine table. Level 0
// (and levels 1 and 2) must reproduce it bit for bit on every processor; tests compare against it.

#include <cstdint>
#include <vector>

namespace Corvane::SignalPrimitives::ScalarModel
{

// The √½ of the radix-8 passes and the 8-point transform: one unit above the correctly rounded value.
constexpr std::uint32_t kPassRootHalfBits = 0x3F3504F4u;

// Real kernels of 2^order points (0 … 4): packed spectrum forward, real signal inverse. A null scale
// is the unscaled kernel. Source and destination may be the same array.
void SmallRealFftForward(int order, const float* src, float* dst, const float* scale);
void SmallRealFftInverse(int order, const float* src, float* dst, const float* scale);
// Complex kernels of 2^n pairs (n = 4 or 5).
void SmallComplexFft(int n, bool inverse, const float* src, float* dst, const float* scale);

// The complex FFT of 2^n interleaved pairs (n = 3 … 17), natural order in and out, unscaled (also the
// bits of the transform on bit-reversed input, whose first pass does the same arithmetic); rootHalf
// is the radix-8 constant (kPassRootHalfBits unless a test asks otherwise). src may equal dst.
void ComplexFft(int n, bool inverse, const float* src, float* dst, const float* sine, int s,
                std::uint32_t rootHalfBits = kPassRootHalfBits);

// The complex FFT of 2^m interleaved pairs (m = 18 … 28) the way the large orders compute it: block
// FFTs of the decimated rows (scaled by *scale when given), recursing for rows above 2^17 points, then
// the outer radix-8 and radix-4 passes with √½ = 0.70710677 and the two-stage last pass.
std::vector<float> LargeComplexFft(int m, bool inverse, const std::vector<float>& x, const float* sine, int s,
                                   const float* scale);

// The split of M complex spectrum pairs into the packed real spectrum of N = 2M points, in place.
void SplitRealSpectrum(float* data, int m, const float* sine, int s);
// The merge of a real spectrum (packed: N floats; else pairs: N + 2) into 2·Z_k, the complex spectrum
// of the inverse. src may equal dst.
void MergeRealSpectrum(const float* src, float* dst, int m, bool packed, const float* sine, int s);

// The whole transform of order 0 … 29 with a scaling flag (1, 2, 4 or 8), in the pairs layout or the
// packed one. sine is the quarter-wave table of order s the record reads (SineTable1024 and s = 10 up
// to order 10). src may equal dst. The pairs layout holds N + 2 floats (2 for N = 1).
void RealFftForward(int order, int flag, bool packed, const float* src, float* dst, const float* sine, int s);
void RealFftInverse(int order, int flag, bool packed, const float* src, float* dst, const float* sine, int s);

// The record's factor for a scaling flag: 1/N, 1/√N, or 0 for flag 8.
float ScaleFactor(int order, int flag);

} // namespace Corvane::SignalPrimitives::ScalarModel
