#pragma once

#include "basictools/math/mapping/InvPolynomialPotardMapping.h"

namespace Corvane::MappingTools
{

// A power curve below a movable centre c and its mirror above it; the centre maps to itself, so a
// control can be fine around any chosen point of its travel.
class BipolarVariableRizoviInvPowPotardMapping : public InvPolynomialPotardMapping
{
public:
    static constexpr int kKind = 8;

    BipolarVariableRizoviInvPowPotardMapping(float power, float center)
        : InvPolynomialPotardMapping(power), c(center)
    {
    }

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetRizovi() const override { return c; }
    void MapBlock(float* values, unsigned count) const override;

private:
    float c;
};

} // namespace Corvane::MappingTools
