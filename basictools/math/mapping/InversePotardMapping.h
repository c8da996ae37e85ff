#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// A value whose reciprocal moves linearly with the control (periods against frequencies), returned
// normalised by lo..hi. The range lies wholly on one side of zero.
class InversePotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 14;

    // Throws CException when lo..hi crosses zero or is not increasing.
    InversePotardMapping(float lo, float hi);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return lo; }
    float GetRizovi() const override { return hi; }

private:
    float lo;
    float invHi;
    float hi;
    float invLo;
};

} // namespace Corvane::MappingTools
