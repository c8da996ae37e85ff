#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"

namespace Corvane::MappingTools
{

float PiecewiseLinearPotardMapping::Map(float x) const
{
    if (x < 0.75f)
        return x * 1.3333334f * m;
    return m + (1.0f - m) * (4.0f * x - 3.0f);
}

float PiecewiseLinearPotardMapping::Unmap(float y) const
{
    const float r = y < m ? y * 0.75f / m : 0.75f + (y - m) * 0.25f / (1.0f - m);
    if (r < 0.0f)
        return 0.0f;
    if (r > 1.0f)
        return 1.0f;
    return r;
}

} // namespace Corvane::MappingTools
