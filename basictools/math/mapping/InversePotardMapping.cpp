#include "basictools/math/mapping/InversePotardMapping.h"

#include "basictools/CException.h"

namespace Corvane::MappingTools
{

namespace
{
constexpr const char* kLocation = "basictools/math/mapping/InversePotardMapping";
} // namespace

InversePotardMapping::InversePotardMapping(float low, float high)
    : lo(low), invHi(1.0f / high), hi(high), invLo(1.0f / low)
{
    if (!((low > 0.0f && high > 0.0f) || (low < 0.0f && high < 0.0f)))
        throw CException("Inverse Mapping range should not cross 0 value", kLocation, __LINE__);
    if (!(high > low))
        throw CException("Max value must be bigger than min value", kLocation, __LINE__);
}

float InversePotardMapping::Map(float x) const
{
    return (1.0f / ((invLo - invHi) * x + invHi) - lo) / (hi - lo);
}

float InversePotardMapping::Unmap(float y) const
{
    return (1.0f / ((hi - lo) * y + lo) - invHi) / (invLo - invHi);
}

} // namespace Corvane::MappingTools
