#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// Envelope times: a measured curve of 21 points interpolated linearly, bounded to 0..1.
class EnveloppeTimeMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 9;

    float Map(float x) const override;
    float Unmap(float y) const override;
};

} // namespace Corvane::MappingTools
