#pragma once

// The real FFT of levels 3 and 4: the drivers of every level around a complex FFT that runs eight
// points per vector, with fused products in its passes; the split and the merge are level 0's.
// Included once by each such level's file.

#include "signalprocessing/fft/AvxComplex.h"
#include "signalprocessing/fft/ComplexFftPasses.h"
#include "signalprocessing/fft/RealFftDriver.h"

namespace Corvane::SignalPrimitives
{
namespace
{

void WideForward(const float* src, float* dst, std::int64_t n, const float* twiddles,
                 const std::int32_t* table, float* work)
{
    ComplexFftPasses<false, Sse2Lanes, AvxFmaLanes>::Run(src, dst, n, twiddles, table, work);
}

void WideInverse(const float* src, float* dst, std::int64_t n, const float* twiddles,
                 const std::int32_t* table, float* work)
{
    ComplexFftPasses<true, Sse2Lanes, AvxFmaLanes>::Run(src, dst, n, twiddles, table, work);
}

using WideDriver = RealFftDriver<ReorderEngine<WideForward, WideInverse>>;

} // namespace
} // namespace Corvane::SignalPrimitives

// Defines the transforms of one level (a namespace of RealFftLevels.h) on the wide engine.
#define SP_DEFINE_WIDE_REAL_FFT(Level)                                                                       \
    Status Level::RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord,                 \
                                 std::uint8_t* work)                                                         \
    {                                                                                                        \
        return WideDriver::Forward(src, dst, fftRecord, work, false);                                        \
    }                                                                                                        \
    Status Level::RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* work)     \
    {                                                                                                        \
        return WideDriver::Forward(srcDst, srcDst, fftRecord, work, false);                                  \
    }                                                                                                        \
    Status Level::RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord,                 \
                                 std::uint8_t* work)                                                         \
    {                                                                                                        \
        return WideDriver::Inverse(src, dst, fftRecord, work, false);                                        \
    }                                                                                                        \
    Status Level::RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* work)     \
    {                                                                                                        \
        return WideDriver::Inverse(srcDst, srcDst, fftRecord, work, false);                                  \
    }                                                                                                        \
    Status Level::RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,           \
                                       std::uint8_t* work)                                                   \
    {                                                                                                        \
        return WideDriver::Forward(src, dst, fftRecord, work, true);                                         \
    }                                                                                                        \
    Status Level::RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,           \
                                       std::uint8_t* work)                                                   \
    {                                                                                                        \
        return WideDriver::Inverse(src, dst, fftRecord, work, true);                                         \
    }
