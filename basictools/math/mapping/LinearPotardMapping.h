#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The straight mapping: the position is the normalised value. The default of every holder.
class LinearPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 1;

    float Map(float x) const override { return x; }
    float Unmap(float y) const override { return y; }
    void MapBlock(float*, unsigned) const override {}
};

} // namespace Corvane::MappingTools
