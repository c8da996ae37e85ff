#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// Frequency ratios from 1/n through 1 at the centre to n: the lower half walks the subharmonics,
// the upper half the harmonics. Gives final values (own range).
class HarmonicMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 12;

    explicit HarmonicMapping(float harmonics) : n(harmonics) {}

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return n; }
    void MapBlock(float* values, unsigned count) const override;
    bool HasOwnRange() const override { return true; }

private:
    float n;
};

} // namespace Corvane::MappingTools
