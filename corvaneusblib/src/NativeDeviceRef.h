#pragma once

#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>

namespace Corvane::USB
{

// The platform reference of a device as the interface objects pass it around: for a device
// found through libusb, its libusb device pointer and kind 6.
struct NativeDeviceRef
{
    static constexpr int32_t LibusbDeviceKind = 6;

    libusb_device* device = nullptr;
    int32_t reserved = 0;
    int32_t kind = LibusbDeviceKind;
};

} // namespace Corvane::USB
