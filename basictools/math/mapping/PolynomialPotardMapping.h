#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The power curve x^p: fine resolution at the bottom of the travel for p > 1.
class PolynomialPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 3;

    explicit PolynomialPotardMapping(float power) : p(power) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return p; }
    void MapBlock(float* values, unsigned count) const override;

private:
    float p;
};

} // namespace Corvane::MappingTools
