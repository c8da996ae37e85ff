#include "basictools/math/mapping/PolynomialPotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

#include <cmath>

namespace Corvane::MappingTools
{

float PolynomialPotardMapping::Map(float x) const
{
    return powf(x, p);
}

float PolynomialPotardMapping::Unmap(float y) const
{
    return powf(y, 1.0f / p);
}

void PolynomialPotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().polynomial(values, count / 4, p);
}

} // namespace Corvane::MappingTools
