#include "signalprocessing/ScalarModel.h"

#include <cstring>

namespace Corvane::SignalPrimitives::ScalarModel
{

namespace
{

float LoadFloat(const float* p)
{
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

void StoreFloat(float* p, float value)
{
    std::memcpy(p, &value, sizeof value);
}

} // namespace

void FillPattern32(std::uint32_t pattern, void* dst, std::uint64_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(dst);
    for (std::uint64_t i = 0; i < 4 * count; ++i)
        bytes[i] = static_cast<std::uint8_t>(pattern >> (8 * (i % 4)));
}

void ClearBytes(void* dst, std::uint64_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(dst);
    for (std::uint64_t i = 0; i < count; ++i)
        bytes[i] = 0;
}

void CopyBytes(const void* src, void* dst, std::uint64_t count)
{
    const auto* from = static_cast<const std::uint8_t*>(src);
    auto* to = static_cast<std::uint8_t*>(dst);
    for (std::uint64_t i = 0; i < count; ++i)
        to[i] = from[i];
}

void AddKernel32f(const float* src, float* dst, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i)
        StoreFloat(dst + i, LoadFloat(dst + i) + LoadFloat(src + i));
}

void ScaleInPlace(float* data, std::uint64_t count, float factor)
{
    if (factor == 1.0f)
        return;
    for (std::uint64_t i = 0; i < count; ++i)
        StoreFloat(data + i, factor == 0.0f ? 0.0f : LoadFloat(data + i) * factor);
}

} // namespace Corvane::SignalPrimitives::ScalarModel
