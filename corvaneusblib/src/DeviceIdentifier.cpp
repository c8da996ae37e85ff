#include "corvaneusblib/src/DeviceIdentifier.h"

#include <sstream>

namespace Corvane::USB
{

std::string DeviceIdentifier::ToString() const
{
    std::ostringstream out;
    out << "{ "
        << "vid: 0x" << std::hex << static_cast<uint32_t>(vid) << ", pid: 0x" << static_cast<uint32_t>(pid)
        << " }";
    return out.str();
}

} // namespace Corvane::USB
