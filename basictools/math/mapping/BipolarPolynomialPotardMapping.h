#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// A power curve applied to each half of a bipolar control, point-symmetric around the middle.
class BipolarPolynomialPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 7;

    explicit BipolarPolynomialPotardMapping(float power) : p(power) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return p; }

private:
    float p;
};

} // namespace Corvane::MappingTools
