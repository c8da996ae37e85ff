#pragma once

#include "corvaneusblib/src/CommunicationType.h"

#include <cstdint>
#include <string>

namespace Corvane::USB
{

// One product accepted by a device manager, with the interface kind forced on its devices
// (Undefined when nothing is forced).
struct DeviceFilter
{
    uint16_t productId = 0;
    std::string name;
    CommunicationType communicationType = Undefined;
};

} // namespace Corvane::USB
