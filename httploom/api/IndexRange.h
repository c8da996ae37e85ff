#pragma once

// The indices that expand ":index" in an endpoint pattern, and the offset that turns an index
// into the device's parameter number.

#include <cstdint>

namespace Corvane::LoomApi
{

struct IndexRange
{
    uint16_t first = 0;
    uint16_t count = 0;
    int16_t offset = 0;
};

} // namespace Corvane::LoomApi
