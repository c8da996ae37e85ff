#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"

#include <cmath>

namespace Corvane::MappingTools
{

namespace
{
float BipolarPower(float v, float power)
{
    const float t = 2.0f * v - 1.0f;
    const float magnitude = powf(fabsf(t), power);
    return 0.5f + 0.5f * (t < 0.0f ? -magnitude : magnitude);
}
} // namespace

float BipolarPolynomialPotardMapping::Map(float x) const
{
    return BipolarPower(x, p);
}

float BipolarPolynomialPotardMapping::Unmap(float y) const
{
    return BipolarPower(y, 1.0f / p);
}

} // namespace Corvane::MappingTools
