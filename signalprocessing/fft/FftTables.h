#pragma once

// The tables of the real FFT's record and their builders: the quarter-wave sine table every twiddle
// is read from, the bit-reversal table, the stage twiddles of the complex FFT and the factors of the
// split and merge between the complex and the real spectrum. Each builder writes at the address it
// is given and returns where the next table may start (the end of its room, rounded up to 64 bytes).

#include "signalprocessing/trig/TrigKernels.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// sin(2πu/2^s) read from a quarter-wave table of order s (2^s/4 + 1 entries), u taken modulo 2^s.
// The reading rules fix every value bit for bit, the signs of zeros included.
float QuarterWaveSin(const float* table, int s, std::int64_t u);
float QuarterWaveCos(const float* table, int s, std::int64_t u);

// rev_bits(i): the lowest bits of i in reverse order.
std::uint32_t ReverseBits(std::uint32_t i, int bits);

std::uint8_t* RoundUp64(void* address);

// The quarter-wave sine table of order s (11 … 29) at a 64-byte aligned destination, evaluated with
// the given sine and cosine kernels on angles in [0, π/4] only.
std::uint8_t* BuildSineTable(int s, float* destination, TrigKernel32f sine, TrigKernel32f cosine);

// 2^(n − 2) entries 2·rev_(n−2)(i) and a terminating 0; nothing for n < 2.
std::uint8_t* BuildBitReverseTable(int n, std::int32_t* destination);

// The swap-pair list over b − 2 bits (2^(b − 2) + 1 entries): the pairs (4i, 4·rev(i)) with i below its
// reversal, a 0, the self-reversed 4i from the highest down, a final 0. Nothing for b < 2.
std::uint8_t* BuildBitReversePairs(int b, std::int32_t* destination);

// For complex order m ≥ 19 and 64 × 64 tiles: 2^(m − 12) tile partners rev_(m−12)(c)·64, then the swap
// list of one tile (b = 12) directly behind them.
std::uint8_t* BuildTiledBitReverseTable(int m, int tileBits, std::int32_t* destination);

// One pass of a complex FFT after its first pass: radix 4 or 8 at a span (the length of the
// sub-transforms it combines).
struct FftPass
{
    int radix;
    std::int64_t span;
};

// The passes of a complex FFT of 2^n points whose first pass did firstBits levels: radix-4 passes
// while the levels left are not a multiple of 3, radix-8 passes from then on; the last one ends at
// 2^n. Returns their number.
int FftPassPlan(int n, int firstBits, FftPass passes[16]);

// The stage twiddles of the complex FFT of 2^n points, in its pass order (4 positions a record, real
// parts before imaginary parts); nothing for n ≤ 3.
std::uint8_t* BuildComplexTwiddles(int n, const float* sine, int s, float* destination);
// The same twiddles in records of `width` consecutive k (4, 8 or 16) for the passes whose span reaches
// the width, of four k below it: the layout of the wider levels' engines.
std::uint8_t* BuildComplexTwiddles(int n, const float* sine, int s, float* destination, int width);

// Orders 5 to 18: N/4 factors (½·cos t_k, ½ − ½·sin t_k), t_k = 2πk/N, in the order k = 2, 1, 4, 3, …
std::uint8_t* BuildSplitTwiddles(int order, const float* sine, int s, float* destination);
// Orders 5 to 18: N/4 twiddles (cos t_k, −sin t_k) in the same order.
std::uint8_t* BuildMergeTwiddles(int order, const float* sine, int s, float* destination);

// Where the factor of bin k (1 ≤ k ≤ N/4) sits in the split and merge tables of orders 5 to 18.
inline int SplitTablePosition(int k)
{
    return (k - 1) ^ 1;
}

} // namespace Corvane::SignalPrimitives
