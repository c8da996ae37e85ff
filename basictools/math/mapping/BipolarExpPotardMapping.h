#pragma once

#include "basictools/math/mapping/ExponentialPotardMapping.h"

namespace Corvane::MappingTools
{

// Two exponential halves point-symmetric around the middle: fine resolution near the centre of a
// bipolar control (pan, balance, detune).
class BipolarExpPotardMapping : public ExponentialPotardMapping
{
public:
    static constexpr int kKind = 6;

    BipolarExpPotardMapping(float steepness, float scale) : ExponentialPotardMapping(steepness, scale) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    void MapBlock(float* values, unsigned count) const override;
};

} // namespace Corvane::MappingTools
