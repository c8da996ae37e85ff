#pragma once

// The operations that levels 2 to 4 implement with their own wider kernels; every other operation of
// those levels, and all of level 1, is the level-0 implementation (Baseline.h).

#include "signalprocessing/SignalPrimitives.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// AVX, 256-bit.
namespace Level2
{
Status AddInPlace(const float* src, float* srcDst, std::int32_t len);
Status Set(float value, float* dst, std::int32_t len);

void* FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count);
void AddKernel32f(const float* src, float* dst, std::int32_t count);
} // namespace Level2

// AVX2, 256-bit.
namespace Level3
{
Status AddInPlace(const float* src, float* srcDst, std::int32_t len);
Status Copy(const float* src, float* dst, std::int32_t len);
Status Set(float value, float* dst, std::int32_t len);
Status Zero(float* dst, std::int32_t len);

void* FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count);
void* ClearBytes(void* dst, std::int64_t count);
void* CopyBytes(const void* src, void* dst, std::uint32_t count);
void AddKernel32f(const float* src, float* dst, std::int32_t count);
} // namespace Level3

// AVX-512, 512-bit.
namespace Level4
{
Status AddInPlace(const float* src, float* srcDst, std::int32_t len);
Status Copy(const float* src, float* dst, std::int32_t len);
Status Set(float value, float* dst, std::int32_t len);
Status Zero(float* dst, std::int32_t len);

void* FillPattern32(const std::uint32_t* pattern, void* dst, std::uint32_t count);
void* ClearBytes(void* dst, std::int64_t count);
void* CopyBytes(const void* src, void* dst, std::uint32_t count);
void AddKernel32f(const float* src, float* dst, std::int32_t count);
} // namespace Level4

} // namespace Corvane::SignalPrimitives
