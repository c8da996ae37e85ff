#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

void IPotardMapping::MapBlock(float* values, unsigned count) const
{
    for (unsigned i = 0; i < count; ++i)
        values[i] = Map(values[i]);
}

} // namespace Corvane::MappingTools
