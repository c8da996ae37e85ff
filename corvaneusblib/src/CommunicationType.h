#pragma once

#include <cstdint>

namespace Corvane::USB
{

// The kinds of a device's USB functions: the key of a device's interfaces.
enum CommunicationType : int32_t
{
    Audio = 0,
    Bulk = 1,
    Dfu = 2,
    Loader = 3,
    RuredezevData = 4,
    CollageData = 5,
    Undefined = 6,
};

} // namespace Corvane::USB
