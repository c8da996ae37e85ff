#include "basictools/math/mapping/SemiToneToFreqMapping.h"

#include <cmath>

namespace Corvane::MappingTools
{

float SemiToneToFreqMapping::Map(float x) const
{
    return f0 * exp2f(x * span * invTwelve);
}

float SemiToneToFreqMapping::Unmap(float y) const
{
    return log2f(y * invF0) * (invSpan * 12.0f);
}

} // namespace Corvane::MappingTools
