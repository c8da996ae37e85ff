#include "basictools/math/mapping/VuMeterMapping.h"

#include <cmath>

namespace Corvane::MappingTools
{

float VuMeterMapping::Unmap(float y) const
{
    const float a = exp2f(-9.965784f * y);
    float b = 0.0f;
    if (a > 0.1f)
        b = 1.0f - 1.5f * y;
    else if (a > 0.031622775f)
        b = 0.9f - 1.2f * y;
    else if (a > 0.01f)
        b = 0.75f - 0.90000004f * y;
    else if (a > 0.0031622776f)
        b = 0.45f - 0.45000002f * y;
    else if (a > 0.001f)
        b = 0.2f - 0.15f * y;
    else if (a > 0.00031622776f)
        b = 0.35f - 0.3f * y;
    return 1.0f - b;
}

} // namespace Corvane::MappingTools
