#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// The meter scale: Unmap places a level (-60 y dB) on the meter's travel along a line of measured
// points. Meters only ever unmap; Map is 1 at exactly 1 and 0 elsewhere.
class VuMeterMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 11;

    float Map(float x) const override { return x == 1.0f ? 1.0f : 0.0f; }
    float Unmap(float y) const override;
};

} // namespace Corvane::MappingTools
