#pragma once

// The real FFT's implementations beyond the dispatched level-0 ones (Baseline.h): the packed-layout
// transforms that the convolution calls directly, and each wider level's own initialisation (its sine
// and cosine kernels, its table layout) and transforms.

#include "signalprocessing/SignalPrimitives.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

namespace Baseline
{
// The packed layout: N floats, bin N/2's real part in float 1.
Status RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
Status RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
} // namespace Baseline

// Levels 1 and 2 run the level-0 transforms; their records differ only in the sine kernels of the
// quarter-wave table, which give level 0's bits.
namespace Level1
{
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
} // namespace Level1

namespace Level2
{
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
} // namespace Level2

// Levels 3 and 4 run a complex FFT of their vector width with fused products; their records hold the
// stage twiddles in records of that width.
namespace Level3
{
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
Status RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
Status RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
} // namespace Level3

namespace Level4
{
Status InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag, std::int32_t hint,
                   std::uint8_t* specMemory, std::uint8_t* initBuffer);
Status RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* workBuffer);
Status RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
Status RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,
                            std::uint8_t* workBuffer);
} // namespace Level4

} // namespace Corvane::SignalPrimitives
