#include "signalprocessing/AlignedMemory.h"
#include "signalprocessing/Baseline.h"
#include "signalprocessing/OperationChecks.h"

namespace Corvane::SignalPrimitives
{

Status Baseline::AddInPlace(const float* src, float* srcDst, std::int32_t len)
{
    return CheckedAddInPlace<AddKernel32f>(src, srcDst, len);
}

Status Baseline::Copy(const float* src, float* dst, std::int32_t len)
{
    return CheckedCopy<BulkCopy>(src, dst, len);
}

Status Baseline::Set(float value, float* dst, std::int32_t len)
{
    return CheckedSet<FillPattern32>(value, dst, len);
}

Status Baseline::Zero(float* dst, std::int32_t len)
{
    return CheckedZero<ClearBytes>(dst, len);
}

void Baseline::Free(void* block)
{
    AlignedFree(block);
}

float* Baseline::AllocFloats(std::int32_t count)
{
    if (count <= 0 || count > 0x1fffffff)
        return nullptr;
    return static_cast<float*>(AlignedAlloc(4 * count));
}

std::uint8_t* Baseline::AllocBytes(std::int32_t count)
{
    if (count <= 0)
        return nullptr;
    return static_cast<std::uint8_t*>(AlignedAlloc(count));
}

Status CopyBytes(const void* src, void* dst, std::int32_t count)
{
    if (src == nullptr || dst == nullptr)
        return kStatusNullPointer;
    if (count <= 0)
        return kStatusBadLength;
    Baseline::BulkCopy(src, dst, static_cast<std::uint32_t>(count));
    return kStatusOk;
}

Status ZeroBytes(void* dst, std::int32_t count)
{
    if (dst == nullptr)
        return kStatusNullPointer;
    if (count <= 0)
        return kStatusBadLength;
    ClearBytes(dst, count);
    return kStatusOk;
}

Status ScaleInPlace(float* data, std::int32_t length, float factor)
{
    if (data == nullptr)
        return kStatusNullPointer;
    if (length < 1)
        return kStatusBadLength;
    if (factor == 1.0f)
        return kStatusOk;
    // A multiplication by zero would keep NaNs and turn infinities into NaNs.
    if (factor == 0.0f)
        return Baseline::Zero(data, length);
    ScaleKernel(data, length, factor);
    return kStatusOk;
}

} // namespace Corvane::SignalPrimitives
