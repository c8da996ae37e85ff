#pragma once

#include "basictools/math/mapping/IPotardMappingCustom.h"

#include <vector>

namespace Corvane::MappingTools
{

// A curve drawn by data: strictly increasing values at equally spaced positions, interpolated
// linearly. Widgets with a measured or user-drawn response build one and lend it to their holders.
class TablePotardMapping : public IPotardMappingCustom
{
public:
    // Throws std::invalid_argument for an empty or not strictly increasing list.
    explicit TablePotardMapping(const std::vector<float>& values);

    float Map(float x) const override;
    float Unmap(float y) const override;
    void MapBlock(float* values, unsigned count) const override;
    float GetFirstValue() const override { return table.front(); }
    float GetLastValue() const override { return table.back(); }

private:
    // The list followed by a copy of its last value, so position 1 reads a zero-weight neighbour.
    std::vector<float> table;
};

} // namespace Corvane::MappingTools
