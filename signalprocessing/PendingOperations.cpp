// The real FFT and the convolution at level 0, until their engines exist: each makes its argument
// checks in its order and then answers as for an order it cannot run (-17), writing nothing else.
// No record can pass a transform's record check, since InitRealFft never completes one.
#include "signalprocessing/Baseline.h"

namespace Corvane::SignalPrimitives
{

namespace
{

bool IsScalingFlag(std::int32_t flag)
{
    return flag == 1 || flag == 2 || flag == 4 || flag == 8;
}

Status TransformChecks(const RealFftSpec* spec)
{
    return spec == nullptr ? kStatusNullPointer : kStatusBadSpec;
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
    *bufferSize = 0;
    if (dataType != 13 && dataType != 19)
        return kStatusBadDataType;
    return kStatusBadOrder;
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
    return kStatusBadOrder;
}

Status Baseline::RealFftForward(const float*, float*, const RealFftSpec* spec, std::uint8_t*)
{
    return TransformChecks(spec);
}

Status Baseline::RealFftForwardInPlace(float*, const RealFftSpec* spec, std::uint8_t*)
{
    return TransformChecks(spec);
}

Status Baseline::RealFftInverseInPlace(float*, const RealFftSpec* spec, std::uint8_t*)
{
    return TransformChecks(spec);
}

Status Baseline::RealFftInverse(const float*, float*, const RealFftSpec* spec, std::uint8_t*)
{
    return TransformChecks(spec);
}

Status Baseline::GetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t, std::int32_t* specSize,
                                std::int32_t* initSize, std::int32_t* workSize)
{
    if (order < 0 || order > 30)
        return kStatusBadOrder;
    if (specSize == nullptr || initSize == nullptr || workSize == nullptr)
        return kStatusNullPointer;
    if (!IsScalingFlag(flag))
        return kStatusBadScalingFlag;
    return kStatusBadOrder;
}

Status Baseline::InitRealFft(RealFftSpec** spec, std::int32_t order, std::int32_t flag, std::int32_t,
                             std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    if (spec == nullptr)
        return kStatusNullPointer;
    if (order < 0 || order > 29)
        return kStatusBadOrder;
    if (specMemory == nullptr)
        return kStatusNullPointer;
    if (!IsScalingFlag(flag))
        return kStatusBadScalingFlag;
    if (order > 10 && initBuffer == nullptr)
        return kStatusNullPointer;
    return kStatusBadOrder;
}

} // namespace Corvane::SignalPrimitives
