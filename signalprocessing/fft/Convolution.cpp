// The linear convolution at every level: directly through the accumulating kernel, or through the
// real FFT in one transform or in overlap-save sections, in the caller's work buffer.
#include "signalprocessing/Baseline.h"
#include "signalprocessing/fft/ConvolutionKernels.h"
#include "signalprocessing/fft/ConvolutionPlan.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/RealFftLevels.h"

#include <algorithm>
#include <limits>

namespace Corvane::SignalPrimitives
{
namespace
{

constexpr std::int64_t kLargestSize = std::numeric_limits<std::int32_t>::max();

std::int64_t Round64(std::int64_t x)
{
    return (x + 63) & ~std::int64_t{63};
}

// The pieces of the work buffer of an FFT convolution, as byte offsets from its 64-byte aligned start.
struct FftCarving
{
    std::int64_t init = 0;
    std::int64_t work = 0;
    std::int64_t data = 0;
    std::int64_t secondVector = 0;
    std::int64_t total = 0; // with the 64 bytes that cover the alignment gap
};

Status CarveFft(int order, std::int64_t bytesPerSample, bool doublePrecision, FftCarving& carving)
{
    std::int32_t specSize = 0, initSize = 0, workSize = 0;
    const Status status = doublePrecision
                              ? GetRealFftSizeDouble(order, 2, 0, &specSize, &initSize, &workSize)
                              : Baseline::GetRealFftSize(order, 2, 0, &specSize, &initSize, &workSize);
    if (status != kStatusOk)
        return status;
    const std::int64_t n = std::int64_t{1} << order;
    const std::int64_t dataBytes = Round64(bytesPerSample * n);
    carving.init = Round64(specSize);
    carving.work = carving.init + Round64(initSize);
    carving.data = carving.work + Round64(workSize);
    carving.secondVector = carving.data + dataBytes / 2;
    carving.total = carving.data + dataBytes + 64;
    // A size that does not fit the caller's 32-bit count would have them allocate too little.
    return carving.total > kLargestSize ? kStatusBadOrder : kStatusOk;
}

void CopyFloats(const float* src, float* dst, std::int64_t count)
{
    if (count > 0)
        Baseline::Copy(src, dst, static_cast<std::int32_t>(count));
}

void ZeroFloats(float* dst, std::int64_t count)
{
    if (count > 0)
        Baseline::Zero(dst, static_cast<std::int32_t>(count));
}

Status ConvolveByFft(const ConvolutionPlan& plan, const float* longInput, const float* shortInput, float* dst,
                     std::uint8_t* buffer)
{
    FftCarving carving;
    const Status carved = CarveFft(plan.Order(), 8, false, carving);
    if (carved != kStatusOk)
        return carved;
    std::uint8_t* const base = RoundUp64(buffer);
    RealFftSpec* fftRecord = nullptr;
    const Status init = Baseline::InitRealFft(&fftRecord, plan.Order(), 2, 0, base, base + carving.init);
    if (init < 0)
        return init;
    std::uint8_t* const work = base + carving.work;
    float* const a = reinterpret_cast<float*>(base + carving.data);
    float* const b = reinterpret_cast<float*>(base + carving.secondVector);
    const std::int64_t n = plan.FftLength();
    const std::int64_t la = plan.LongLength();
    const std::int64_t lb = plan.ShortLength();
    const std::int64_t total = plan.ResultLength();

    if (plan.Kind() == ConvolutionPlan::Method::FftWhole)
    {
        CopyFloats(longInput, a, la);
        ZeroFloats(a + la, n - la);
        CopyFloats(shortInput, b, lb);
        ZeroFloats(b + lb, n - lb);
        Status status = Baseline::RealFftForwardPacked(a, a, fftRecord, work);
        if (status < 0)
            return status;
        status = Baseline::RealFftForwardPacked(b, b, fftRecord, work);
        if (status < 0)
            return status;
        MultiplyPackedSpectra(a, b, b, static_cast<std::int32_t>(n));
        status = Baseline::RealFftInversePacked(b, b, fftRecord, work);
        if (status < 0)
            return status;
        CopyFloats(b, dst, total);
        return status;
    }

    // Overlap-save: A keeps the filter's spectrum; each section after the first re-reads the Lb - 1
    // input samples before its first output, whose wrapped results are dropped.
    CopyFloats(shortInput, a, lb);
    ZeroFloats(a + lb, n - lb);
    Status status = Baseline::RealFftForwardPacked(a, a, fftRecord, work);
    if (status < 0)
        return status;
    const std::int64_t step = plan.SectionLength();
    const std::int64_t sections = plan.SectionCount();
    for (std::int64_t k = 0; k < sections; ++k)
    {
        const std::int64_t p = k * step;
        const std::int64_t h = k == 0 ? 0 : lb - 1;
        const std::int64_t c = std::min(la - (p - h), step + h);
        CopyFloats(longInput + (p - h), b, c);
        ZeroFloats(b + c, n - c);
        status = Baseline::RealFftForwardPacked(b, b, fftRecord, work);
        if (status < 0)
            return status;
        MultiplyPackedSpectra(a, b, b, static_cast<std::int32_t>(n));
        status = Baseline::RealFftInversePacked(b, b, fftRecord, work);
        if (status < 0)
            return status;
        CopyFloats(b + h, dst + p, std::min(total - p, step));
    }
    return status;
}

} // namespace

Status Baseline::GetConvolutionBufferSize(std::int32_t len1, std::int32_t len2, ConvolutionDataType dataType,
                                          ConvolutionAlgorithm algorithm, std::int32_t* bufferSize)
{
    if (bufferSize == nullptr)
        return kStatusNullPointer;
    if (len1 <= 0 || len2 <= 0)
        return kStatusBadLength;
    if (algorithm > 2)
        return kStatusBadAlgorithm;
    if (dataType != 13 && dataType != 19)
    {
        *bufferSize = 0;
        return kStatusBadDataType;
    }
    const ConvolutionPlan plan(len1, len2, algorithm);
    // The result length is a 32-bit count for the caller as well.
    if (plan.ResultLength() > kLargestSize)
    {
        *bufferSize = 0;
        return kStatusBadLength;
    }
    if (!plan.UsesFft())
    {
        *bufferSize = 64;
        return kStatusOk;
    }
    FftCarving carving;
    const bool doublePrecision = dataType == 19;
    const Status status = CarveFft(plan.Order(), doublePrecision ? 16 : 8, doublePrecision, carving);
    *bufferSize = status == kStatusOk ? static_cast<std::int32_t>(carving.total) : 0;
    return status;
}

Status Baseline::Convolve(const float* src1, std::int32_t len1, const float* src2, std::int32_t len2,
                          float* dst, ConvolutionAlgorithm algorithm, std::uint8_t* buffer)
{
    if (src1 == nullptr || src2 == nullptr || dst == nullptr || buffer == nullptr)
        return kStatusNullPointer;
    if (len1 <= 0 || len2 <= 0)
        return kStatusBadLength;
    if (algorithm > 2)
        return kStatusBadAlgorithm;
    const ConvolutionPlan plan(len1, len2, algorithm);
    if (plan.ResultLength() > kLargestSize)
        return kStatusBadLength;
    const float* const longInput = plan.FirstIsLong() ? src1 : src2;
    const float* const shortInput = plan.FirstIsLong() ? src2 : src1;
    const std::int64_t la = plan.LongLength();
    const std::int64_t lb = plan.ShortLength();
    switch (plan.Kind())
    {
    case ConvolutionPlan::Method::DirectOnePass:
        ZeroFloats(dst, plan.ResultLength());
        ConvolveAccumulate32f(longInput, la, shortInput, lb, dst);
        return kStatusOk;
    case ConvolutionPlan::Method::DirectChunked:
        // Each chunk clears the outputs it reaches first; the first Lb - 1 it reaches hold the tail of
        // the chunk before.
        ZeroFloats(dst, lb - 1);
        for (std::int64_t o = 0; o < la; o += ConvolutionPlan::kChunk)
        {
            const std::int64_t c = std::min(ConvolutionPlan::kChunk, la - o);
            ZeroFloats(dst + o + lb - 1, c);
            ConvolveAccumulate32f(longInput + o, c, shortInput, lb, dst + o);
        }
        return kStatusOk;
    default:
        return ConvolveByFft(plan, longInput, shortInput, dst, buffer);
    }
}

} // namespace Corvane::SignalPrimitives
