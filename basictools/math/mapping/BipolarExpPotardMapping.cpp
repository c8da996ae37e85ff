#include "basictools/math/mapping/BipolarExpPotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

#include <cmath>

namespace Corvane::MappingTools
{

float BipolarExpPotardMapping::Map(float x) const
{
    if (x > 0.5f)
        return 0.5f + 0.5f * s * (expf(k * (2.0f * x - 1.0f)) - 1.0f);
    return 0.5f + 0.5f * s * (1.0f - expf(k * (1.0f - 2.0f * x)));
}

float BipolarExpPotardMapping::Unmap(float y) const
{
    if (y > 0.5f)
        return 0.5f + 0.5f * logf((2.0f * y - 1.0f) / s + 1.0f) / k;
    return 0.5f - 0.5f * logf((1.0f - 2.0f * y) / s + 1.0f) / k;
}

void BipolarExpPotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().bipolarExp(values, count / 4, k, s);
}

} // namespace Corvane::MappingTools
