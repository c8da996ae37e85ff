#pragma once

// The drivers of the real FFT shared by the processor levels: the argument checks, the small orders
// through the kernel table, and the pairs and packed layouts around a level's engine for the orders
// from 7 (complex FFT, scaling and split forward; merge, complex FFT and scaling inverse). Included
// by files of different levels: internal linkage throughout.

#include "signalprocessing/Baseline.h"
#include "signalprocessing/Status.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/LargeFft.h"
#include "signalprocessing/fft/RealFftSpec.h"
#include "signalprocessing/fft/RealSpectrum.h"
#include "signalprocessing/fft/SmallTransforms.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{
namespace
{

// Engine: static void Forward(const float* src, float* dst, const RealFftSpec&, float* work) writes the
// packed spectrum of orders 7 and up (scaled when the record asks); static void Inverse(const float* src,
// float* dst, const RealFftSpec&, float* work, bool packed) writes the N outputs.
// Orders from here on run on level 0's large-order transforms at every level.
constexpr std::int32_t kLargeRealFftOrder = 18;

template <typename Engine> struct RealFftDriver
{
    static Status Check(const float* src, const float* dst, const RealFftSpec* fftRecord,
                        const std::uint8_t* work)
    {
        if (fftRecord == nullptr)
            return kStatusNullPointer;
        if (fftRecord->kind != kRealFftSpecKind)
            return kStatusBadSpec;
        if (src == nullptr || dst == nullptr)
            return kStatusNullPointer;
        if (work == nullptr && fftRecord->workSize > 0)
            return kStatusNullPointer;
        return kStatusOk;
    }

    static float* AlignedWork(const RealFftSpec& fftRecord, std::uint8_t* work)
    {
        return fftRecord.workSize == 0 ? nullptr : reinterpret_cast<float*>(RoundUp64(work));
    }

    static SmallTransformKernel Kernel(int block, bool scaled, const RealFftSpec& fftRecord)
    {
        if (fftRecord.order <= 4)
            return SmallTransformTable[SmallTransformIndex(block, scaled ? 0 : 1, fftRecord.order)];
        return SmallTransformTable[SmallTransformIndex(block, scaled ? 2 : 3, fftRecord.order - 1)];
    }

    static Status Forward(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* work,
                          bool packed)
    {
        const Status status = Check(src, dst, fftRecord, work);
        if (status != kStatusOk)
            return status;
        const std::int64_t n = std::int64_t{1} << fftRecord->order;
        if (fftRecord->order <= 6)
        {
            Kernel(packed ? 1 : 0, fftRecord->scaleForward != 0, *fftRecord)(src, dst, fftRecord->scale);
            if (fftRecord->order >= 5)
                Baseline::SplitRealSpectrum(dst, n / 2, fftRecord->splitTwiddles);
        }
        else if (fftRecord->order >= kLargeRealFftOrder)
            Baseline::LargeRealFftForward(src, dst, *fftRecord, AlignedWork(*fftRecord, work));
        else
            Engine::Forward(src, dst, *fftRecord, AlignedWork(*fftRecord, work));
        if (!packed)
        {
            if (n >= 2)
            {
                dst[n] = dst[1];
                dst[n + 1] = 0.0f;
            }
            dst[1] = 0.0f;
        }
        return kStatusOk;
    }

    static Status Inverse(const float* src, float* dst, const RealFftSpec* fftRecord, std::uint8_t* work,
                          bool packed)
    {
        const Status status = Check(src, dst, fftRecord, work);
        if (status != kStatusOk)
            return status;
        const std::int64_t n = std::int64_t{1} << fftRecord->order;
        const int block = packed ? 3 : 2;
        if (fftRecord->order <= 4)
        {
            if (packed)
            {
                Kernel(block, fftRecord->scaleInverse != 0, *fftRecord)(src, dst, fftRecord->scale);
                return kStatusOk;
            }
            // The kernels read the packed layout: bin N/2 moves to float 1, floats 1 and N + 1 of the
            // pairs layout are never read.
            const float nyquist = n >= 2 ? src[n] : 0.0f;
            if (src != dst)
                for (std::int64_t i = 0; i < n; ++i)
                    dst[i] = src[i];
            if (n >= 2)
                dst[1] = nyquist;
            Kernel(block, fftRecord->scaleInverse != 0, *fftRecord)(dst, dst, fftRecord->scale);
        }
        else if (fftRecord->order <= 6)
        {
            Baseline::MergeRealSpectrum(src, dst, n / 2, fftRecord->mergeTwiddles, packed);
            Kernel(block, fftRecord->scaleInverse != 0, *fftRecord)(dst, dst, fftRecord->scale);
        }
        else if (fftRecord->order >= kLargeRealFftOrder)
            Baseline::LargeRealFftInverse(src, dst, *fftRecord, AlignedWork(*fftRecord, work), packed);
        else
            Engine::Inverse(src, dst, *fftRecord, AlignedWork(*fftRecord, work), packed);
        return kStatusOk;
    }
};

// The complex FFT with built-in reordering (src, dst, points, complex twiddles, bit reversal, work).
using ComplexFftFn = void (*)(const float*, float*, std::int64_t, const float*, const std::int32_t*, float*);

// The split and the merge between the complex and the real spectrum (RealSpectrum.h).
using SplitFn = void (*)(float*, std::int64_t, const float*);
using MergeFn = void (*)(const float*, float*, std::int64_t, const float*, bool);

// The engine of orders 7 to 17 around a level's complex FFT: scaling and split forward; merge, complex
// FFT and scaling inverse.
template <ComplexFftFn ForwardFft, ComplexFftFn InverseFft, SplitFn Split = Baseline::SplitRealSpectrum,
          MergeFn Merge = Baseline::MergeRealSpectrum>
struct ReorderEngine
{
    static void Forward(const float* src, float* dst, const RealFftSpec& fftRecord, float* work)
    {
        const std::int32_t n = std::int32_t{1} << fftRecord.order;
        ForwardFft(src, dst, n / 2, fftRecord.complexTwiddles, fftRecord.bitReverseTable, work);
        if (fftRecord.scaleForward)
            ScaleInPlace(dst, n, fftRecord.scale);
        Split(dst, n / 2, fftRecord.splitTwiddles);
    }

    static void Inverse(const float* src, float* dst, const RealFftSpec& fftRecord, float* work, bool packed)
    {
        const std::int32_t n = std::int32_t{1} << fftRecord.order;
        Merge(src, dst, n / 2, fftRecord.mergeTwiddles, packed);
        InverseFft(dst, dst, n / 2, fftRecord.complexTwiddles, fftRecord.bitReverseTable, work);
        if (fftRecord.scaleInverse)
            ScaleInPlace(dst, n, fftRecord.scale);
    }
};

} // namespace
} // namespace Corvane::SignalPrimitives
