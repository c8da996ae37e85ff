#pragma once

// The real FFT of levels 3 and 4: the drivers of every level around the complex FFT of the level's
// vector width (WideComplexFft) and the split and merge of that width (WideRealSpectrum), with fused
// products.
// Included once by each such level's file.

#include "signalprocessing/fft/RealFftDriver.h"
#include "signalprocessing/fft/WideComplexFft.h"
#include "signalprocessing/fft/WideRealSpectrum.h"

namespace Corvane::SignalPrimitives
{
namespace
{

// VF: the level's vector operations (Avx2Floats at level 3, Avx512Floats at level 4).
template <typename VF> struct WideEngine
{
    static void Forward(const float* src, float* dst, std::int64_t n, const float* twiddles,
                        const std::int32_t* table, float* work)
    {
        WideComplexFft<VF, false>::Run(src, dst, n, twiddles, table, work);
    }

    static void Inverse(const float* src, float* dst, std::int64_t n, const float* twiddles,
                        const std::int32_t* table, float* work)
    {
        WideComplexFft<VF, true>::Run(src, dst, n, twiddles, table, work);
    }

    using Driver = RealFftDriver<
        ReorderEngine<Forward, Inverse, WideRealSpectrum<VF>::Split, WideRealSpectrum<VF>::Merge>>;
};

} // namespace
} // namespace Corvane::SignalPrimitives

// Defines the transforms of one level (a namespace of RealFftLevels.h) on the wide engine.
#define SP_DEFINE_WIDE_REAL_FFT(Level, Floats)                                                               \
    Status Level::RealFftForward(const float* src, float* dst, const RealFftSpec* fftRecord,                 \
                                 std::uint8_t* work)                                                         \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Forward(src, dst, fftRecord, work, false);                        \
    }                                                                                                        \
    Status Level::RealFftForwardInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* work)     \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Forward(srcDst, srcDst, fftRecord, work, false);                  \
    }                                                                                                        \
    Status Level::RealFftInverse(const float* src, float* dst, const RealFftSpec* fftRecord,                 \
                                 std::uint8_t* work)                                                         \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Inverse(src, dst, fftRecord, work, false);                        \
    }                                                                                                        \
    Status Level::RealFftInverseInPlace(float* srcDst, const RealFftSpec* fftRecord, std::uint8_t* work)     \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Inverse(srcDst, srcDst, fftRecord, work, false);                  \
    }                                                                                                        \
    Status Level::RealFftForwardPacked(const float* src, float* dst, const RealFftSpec* fftRecord,           \
                                       std::uint8_t* work)                                                   \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Forward(src, dst, fftRecord, work, true);                         \
    }                                                                                                        \
    Status Level::RealFftInversePacked(const float* src, float* dst, const RealFftSpec* fftRecord,           \
                                       std::uint8_t* work)                                                   \
    {                                                                                                        \
        return WideEngine<Floats>::Driver::Inverse(src, dst, fftRecord, work, true);                         \
    }
