#pragma once

// The level-0 implementations of the operations and the kernels beneath them. The FFT and the
// convolution call these directly, never through the dispatch entries.

#include "signalprocessing/SignalPrimitives.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

namespace Baseline
{
Status AddInPlace(const float* src, float* srcDst, std::int32_t len);
Status GetConvolutionBufferSize(std::int32_t len1, std::int32_t len2, ConvolutionDataType dataType,
                                ConvolutionAlgorithm algorithm, std::int32_t* bufferSize);
Status Convolve(const float* src1, std::int32_t len1, const float* src2, std::int32_t len2, float* dst,
                ConvolutionAlgorithm algorithm, std::uint8_t* buffer);
Status Copy(const float* src, float* dst, std::int32_t len);
Status RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status GetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t hint, std::int32_t* specSize,
                      std::int32_t* initSize, std::int32_t* workSize);
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
Status RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
void Free(void* block);
float* AllocFloats(std::int32_t count);
std::uint8_t* AllocBytes(std::int32_t count);
Status Set(float value, float* dst, std::int32_t len);
Status Zero(float* dst, std::int32_t len);

// Copies count bytes (any alignment, no overlap) and returns dst. Moves 128-byte blocks through the
// cache, and streams past it when more than half of the outer cache remains to be written.
void* BulkCopy(const void* src, void* dst, std::uint32_t count);
} // namespace Baseline

// Byte helpers of the FFT code: -8 for a null pointer, -6 for a count of 0 or less, else 0.
Status CopyBytes(const void* src, void* dst, std::int32_t count);
Status ZeroBytes(void* dst, std::int32_t count);

// Multiplies length floats by factor in place: -8 for null data, -6 for a length below 1. A factor of
// exactly 1 changes nothing; exactly 0 clears every element to +0.0, NaNs and infinities included.
Status ScaleInPlace(float* data, std::int32_t length, float factor);

// The leaf kernels (level 0). They check nothing: pointers are valid and counts at least 1.
// Writes the 32-bit pattern into count consecutive elements from dst (any byte alignment).
void* FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count);
// Sets count bytes from dst to zero.
void* ClearBytes(void* dst, std::int64_t count);
// dst[i] = dst[i] + src[i] for i below count (0 does nothing).
void AddKernel32f(const float* src, float* dst, std::int32_t count);
// data[i] = data[i] * factor, one rounding each.
void ScaleKernel(float* data, std::int32_t length, float factor);
// The IEEE square root: -0 for -0, a NaN for a negative argument.
double SquareRoot64f(double x);

} // namespace Corvane::SignalPrimitives
