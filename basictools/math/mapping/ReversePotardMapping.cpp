#include "basictools/math/mapping/ReversePotardMapping.h"

#include "basictools/math/mapping/PotardBlockKernels.h"

namespace Corvane::MappingTools
{

void ReversePotardMapping::MapBlock(float* values, unsigned count) const
{
    PotardBlockKernels::Active().reverse(values, count / 4);
}

} // namespace Corvane::MappingTools
