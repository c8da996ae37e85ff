#pragma once

// The complex FFT of 2^18 to 2^28 points beneath the real FFT of orders 19 to 29: a bit reversal (in
// 64 x 64 tiles from 2^19 points), block FFTs of the contiguous rows, and radix-8 and radix-4 passes
// over groups of 64 columns gathered into the work buffer; rows longer than 2^17 points recurse once.
// Also the real-FFT engine of orders 18 to 29 and the split and merge with coarse-and-fine factors.

#include "signalprocessing/fft/RealFftSpec.h"

#include <cstdint>

namespace Corvane::SignalPrimitives::Baseline
{

// dst ← the DFT of the 2^m pairs of src (natural order in and out, interleaved), times the record's
// scale when it scales that direction. src equals dst or does not overlap it and is then left
// unchanged. work: the record's workSize bytes, 64-byte aligned.
void LargeComplexFftForward(const RealFftSpec& fftRecord, const float* src, float* dst, int m, float* work);
void LargeComplexFftInverse(const RealFftSpec& fftRecord, const float* src, float* dst, int m, float* work);

// The split and merge of orders 19 and up: bin k = 1024·c + j (1 ≤ j ≤ 1024) takes its factor as the
// product of coarse factor c and fine factor j.
void SplitRealSpectrumCoarseFine(float* data, std::int64_t m, const float* table);
void MergeRealSpectrumCoarseFine(const float* src, float* dst, std::int64_t m, const float* table,
                                 bool packed);

// The real FFT of orders 18 to 29 after the checks: the complex FFT, its scaling and the split forward
// (packed result); the merge, the complex FFT and its scaling inverse.
void LargeRealFftForward(const float* src, float* dst, const RealFftSpec& fftRecord, float* work);
void LargeRealFftInverse(const float* src, float* dst, const RealFftSpec& fftRecord, float* work,
                         bool packed);

} // namespace Corvane::SignalPrimitives::Baseline
