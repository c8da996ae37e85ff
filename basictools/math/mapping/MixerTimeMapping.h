#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// Mixer fade and smoothing times: a measured curve of 10 points interpolated linearly, bounded to 0..1.
class MixerTimeMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 10;

    float Map(float x) const override;
    float Unmap(float y) const override;
};

} // namespace Corvane::MappingTools
