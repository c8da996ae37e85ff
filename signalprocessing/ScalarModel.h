#pragma once

// The plain C++ model of every vector kernel, element by element, on every processor: what each
// level's kernels must reproduce bit for bit. Tests compare the levels against it.

#include <cstdint>

namespace Corvane::SignalPrimitives::ScalarModel
{

// count copies of the pattern's four bytes (little-endian) from dst.
void FillPattern32(std::uint32_t pattern, void* dst, std::uint64_t count);
void ClearBytes(void* dst, std::uint64_t count);
void CopyBytes(const void* src, void* dst, std::uint64_t count);
// dst[i] = dst[i] + src[i].
void AddKernel32f(const float* src, float* dst, std::uint64_t count);
// ScaleInPlace's result: factor 1 keeps every bit, factor 0 gives +0.0, else data[i] * factor.
void ScaleInPlace(float* data, std::uint64_t count, float factor);

} // namespace Corvane::SignalPrimitives::ScalarModel
