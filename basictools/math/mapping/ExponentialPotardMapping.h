#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The exponential curve (e^(k x) - 1) s; with s = 1 / (e^k - 1) it runs from 0 to 1. Gain and
// frequency controls use it ("Exp", and the fixed audio taper "PotA").
class ExponentialPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 5;

    ExponentialPotardMapping(float steepness, float scale) : k(steepness), s(scale) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return k; }
    void MapBlock(float* values, unsigned count) const override;

protected:
    float k;
    float s;
};

} // namespace Corvane::MappingTools
