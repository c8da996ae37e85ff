#include "corvaneusblib/src/DeviceStatus.h"

namespace Corvane::USB
{

const char* DeviceStatusText(DeviceStatus status)
{
    static const char* const texts[] = {
        "Success",           "Generic failure", "Bad device response", "Invalid device", "Timeout",
        "Entity not found",  "No memory",       "Resource in use",     "Device is busy", "Device in use",
        "Invalid parameter", "Not allowed",     "Operation aborted",   "Not supported",  "IO Error",
    };
    const auto index = static_cast<int32_t>(status);
    if (index < 0 || index >= static_cast<int32_t>(sizeof(texts) / sizeof(texts[0])))
        return "Unknown status";
    return texts[index];
}

DeviceStatus DeviceStatusFromLibusb(int libusbResult)
{
    switch (libusbResult)
    {
    case 0:
        return Success;
    case -1:
        return IoError;
    case -2:
        return InvalidParameter;
    case -3:
        return NotAllowed;
    case -4:
        return InvalidDevice;
    case -5:
        return EntityNotFound;
    case -6:
        return ResourceInUse;
    case -7:
        return Timeout;
    case -11:
        return NoMemory;
    case -12:
        return NotSupported;
    default:
        return GenericFailure;
    }
}

} // namespace Corvane::USB
