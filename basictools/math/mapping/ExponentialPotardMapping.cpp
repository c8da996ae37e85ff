#include "basictools/math/mapping/ExponentialPotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

#include <cmath>

namespace Corvane::MappingTools
{

float ExponentialPotardMapping::Map(float x) const
{
    return (expf(k * x) - 1.0f) * s;
}

float ExponentialPotardMapping::Unmap(float y) const
{
    return logf(y / s + 1.0f) / k;
}

void ExponentialPotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().exponential(values, count / 4, k, s);
}

} // namespace Corvane::MappingTools
