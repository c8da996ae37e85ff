#pragma once

// The complex FFT on planar arrays (real parts in one array, imaginary parts in another) beside the
// interleaved kernels: with the bit reversal folded into the first pass, and on input already in
// bit-reversed order. Same passes and twiddle tables as the interleaved kernels, same bits.

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// N = pointCount, a power of two from 8 to 131072; natural order in and out. The destination arrays
// may be the source arrays; they must not overlap each other. Any 4-byte alignment. The tables and the
// work area (2N floats, 16-byte aligned, apart from the arrays) are not read for N = 8.
void ComplexFftPlanarReorderForward(const float* realSource, const float* imagSource, float* realDest,
                                    float* imagDest, std::int32_t pointCount, const float* passTwiddles,
                                    const std::int32_t* bitReversalTable, float* workArea);
void ComplexFftPlanarReorderInverse(const float* realSource, const float* imagSource, float* realDest,
                                    float* imagDest, std::int32_t pointCount, const float* passTwiddles,
                                    const std::int32_t* bitReversalTable, float* workArea);

// N from 64 to 131072: the input in bit-reversed order, overwritten with the output in natural order.
void ComplexFftPlanarBitReversedForward(float* realData, float* imagData, std::int64_t pointCount,
                                        const float* passTwiddles, float* workArea);
void ComplexFftPlanarBitReversedInverse(float* realData, float* imagData, std::int64_t pointCount,
                                        const float* passTwiddles, float* workArea);

} // namespace Corvane::SignalPrimitives::Baseline
