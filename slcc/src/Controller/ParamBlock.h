#pragma once

#include <cstdint>
#include <vector>

namespace Corvane
{

// A block of device memory (or a HID report) whose parameters are polled together, as declared by
// the model's parameter description file.
struct ParamBlock
{
    // Free for the device layer; the loader only initialises it.
    std::int32_t reserved = 0;
    // Poll speed: 1 fastest .. 32 slowest.
    std::int32_t pollFrequency = 8;
    // The block's parameters in declaration order.
    std::vector<std::uint32_t> paramIds;
};

} // namespace Corvane
