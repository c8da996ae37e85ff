// The convolution at level 0, until its engine exists: each operation makes its argument checks in
// its order and then answers as for an FFT order it cannot run (-17), writing nothing else.
#include "signalprocessing/Baseline.h"

namespace Corvane::SignalPrimitives
{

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

} // namespace Corvane::SignalPrimitives
