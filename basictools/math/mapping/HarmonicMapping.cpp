#include "basictools/math/mapping/HarmonicMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

namespace Corvane::MappingTools
{

float HarmonicMapping::Map(float x) const
{
    if (x < 0.5f)
        return 1.0f / (n + 2.0f * x * (1.0f - n));
    if (x > 0.5f)
        return (n - 1.0f) * (2.0f * x - 1.0f) + 1.0f;
    return 1.0f;
}

float HarmonicMapping::Unmap(float y) const
{
    if (y < 1.0f)
        return (1.0f / y - n) / (2.0f - 2.0f * n);
    if (y > 1.0f)
        return (y - 1.0f) / (2.0f * n - 2.0f) + 0.5f;
    return 0.5f;
}

void HarmonicMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().harmonic(values, count / 4, n);
}

} // namespace Corvane::MappingTools
