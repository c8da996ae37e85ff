#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The mirrored power curve 1 - (1 - x)^p: fine resolution at the top of the travel for p > 1.
class InvPolynomialPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 4;

    explicit InvPolynomialPotardMapping(float power) : p(power) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return p; }
    void MapBlock(float* values, unsigned count) const override;

protected:
    float p;
};

} // namespace Corvane::MappingTools
