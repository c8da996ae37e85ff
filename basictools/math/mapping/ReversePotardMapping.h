#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The mirrored straight mapping, for controls whose value falls as the control rises.
class ReversePotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 2;

    float Map(float x) const override { return 1.0f - x; }
    float Unmap(float y) const override { return 1.0f - y; }
    void MapBlock(float* values, unsigned count) const override;
};

} // namespace Corvane::MappingTools
