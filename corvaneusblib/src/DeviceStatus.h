#pragma once

#include <cstdint>

namespace Corvane::USB
{

// Result of every call into a device: USB transfers, descriptor reads, platform
// audio-device calls, DFU steps. 0 means success, anything else a failure.
enum DeviceStatus : int32_t
{
    Success = 0,
    GenericFailure = 1,
    BadDeviceResponse = 2,
    InvalidDevice = 3,
    Timeout = 4,
    EntityNotFound = 5,
    NoMemory = 6,
    ResourceInUse = 7,
    DeviceBusy = 8,
    DeviceInUse = 9,
    InvalidParameter = 10,
    NotAllowed = 11,
    OperationAborted = 12,
    NotSupported = 13,
    IoError = 14,
};

// The fixed English text of a status; "Unknown status" outside the table.
const char* DeviceStatusText(DeviceStatus status);

// The one mapping from a libusb result code to a status.
DeviceStatus DeviceStatusFromLibusb(int libusbResult);

} // namespace Corvane::USB
