#pragma once

// The single-precision signal-processing operations: real FFT with a packed spectrum, linear
// convolution, vector add, copy, fill and clear, and 64-byte aligned memory. Every call goes through a
// dispatch entry to the implementation of the processor level chosen on the first call of any of them.

#include "signalprocessing/Status.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

struct RealFftSpec;

// 0 automatic, 1 direct, 2 through the FFT.
using ConvolutionAlgorithm = std::uint8_t;
// 13: 32-bit float, 19: 64-bit float.
using ConvolutionDataType = std::int32_t;

// srcDst[i] = srcDst[i] + src[i].
Status AddInPlace(const float* src, float* srcDst, std::int32_t len);
Status GetConvolutionBufferSize(std::int32_t len1, std::int32_t len2, ConvolutionDataType dataType,
                                ConvolutionAlgorithm algorithm, std::int32_t* bufferSize);
Status Convolve(const float* src1, std::int32_t len1, const float* src2, std::int32_t len2, float* dst,
                ConvolutionAlgorithm algorithm, std::uint8_t* buffer);
// dst[i] = src[i], bit for bit; the ranges must not overlap.
Status Copy(const float* src, float* dst, std::int32_t len);
Status RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status GetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t hint, std::int32_t* specSize,
                      std::int32_t* initSize, std::int32_t* workSize);
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
Status RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
// Releases a block of AllocFloats or AllocBytes; null is ignored.
void Free(void* block);
// 64-byte aligned, uninitialised blocks; null for a count of 0 or less, too large, or no memory.
float* AllocFloats(std::int32_t count);
std::uint8_t* AllocBytes(std::int32_t count);
// dst[i] = value, bit for bit (NaN payloads and negative zero included).
Status Set(float value, float* dst, std::int32_t len);
// dst[i] = +0.0.
Status Zero(float* dst, std::int32_t len);

} // namespace Corvane::SignalPrimitives
