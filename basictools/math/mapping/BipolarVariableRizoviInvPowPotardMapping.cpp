#include "basictools/math/mapping/BipolarVariableRizoviInvPowPotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

#include <cmath>

namespace Corvane::MappingTools
{

namespace
{
float CenteredPower(float v, float power, float center)
{
    if (v <= center)
        return center * powf(v / center, power);
    return center + (1.0f - center) * (1.0f - powf(1.0f - (v - center) / (1.0f - center), power));
}
} // namespace

float BipolarVariableRizoviInvPowPotardMapping::Map(float x) const
{
    return CenteredPower(x, p, c);
}

float BipolarVariableRizoviInvPowPotardMapping::Unmap(float y) const
{
    return CenteredPower(y, 1.0f / p, c);
}

void BipolarVariableRizoviInvPowPotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().bipolarVariableRizoviInvPow(values, count / 4, p, c);
}

} // namespace Corvane::MappingTools
