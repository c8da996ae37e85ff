#include "basictools/math/mapping/InvPolynomialPotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

#include <cmath>

namespace Corvane::MappingTools
{

float InvPolynomialPotardMapping::Map(float x) const
{
    return 1.0f - powf(1.0f - x, p);
}

float InvPolynomialPotardMapping::Unmap(float y) const
{
    return 1.0f - powf(1.0f - y, 1.0f / p);
}

void InvPolynomialPotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().invPolynomial(values, count / 4, p);
}

} // namespace Corvane::MappingTools
