#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// Two straight pieces: three quarters of the travel cover 0..m, the last quarter m..1.
class PiecewiseLinearPotardMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 13;

    explicit PiecewiseLinearPotardMapping(float knee) : m(knee) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return m; }

private:
    float m;
};

} // namespace Corvane::MappingTools
