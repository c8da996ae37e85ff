#include "basictools/math/mapping/TablePotardMapping.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::MappingTools
{

TablePotardMapping::TablePotardMapping(const std::vector<float>& values)
{
    if (values.empty())
        throw std::invalid_argument("TablePotardMapping: empty table.");
    for (std::size_t i = 1; i < values.size(); ++i)
        if (!(values[i - 1] < values[i]))
            throw std::invalid_argument("TablePotardMapping: table is not striclty increasing.");
    table.reserve(values.size() + 1);
    table = values;
    table.push_back(values.back());
}

float TablePotardMapping::Map(float x) const
{
    // The position indexes the table: keep it inside 0..1 (not-a-number counts as 0).
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > 1.0f)
        x = 1.0f;
    const std::size_t count = table.size();
    const float a = static_cast<float>(count - 2) * x;
    std::size_t i = static_cast<std::size_t>(a);
    if (i > count - 2)
        i = count - 2;
    return table[i] + (table[i + 1] - table[i]) * (a - static_cast<float>(i));
}

float TablePotardMapping::Unmap(float y) const
{
    const std::size_t count = table.size();
    const auto last = table.begin() + static_cast<std::ptrdiff_t>(count - 1);
    const std::size_t j = static_cast<std::size_t>(std::lower_bound(table.begin(), last, y) - table.begin());
    if (j == 0)
        return 0.0f;
    const float low = table[j - 1];
    const float width = table[j] - low;
    return ((y - low) + static_cast<float>(j - 1) * width) / (width * static_cast<float>(count - 2));
}

void TablePotardMapping::MapBlock(float* values, unsigned count) const
{
    const unsigned mapped = count - count % 4;
    for (unsigned i = 0; i < mapped; ++i)
        values[i] = Map(values[i]);
}

} // namespace Corvane::MappingTools
