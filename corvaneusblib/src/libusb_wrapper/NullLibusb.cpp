#include "corvaneusblib/src/libusb_wrapper/NullLibusb.h"

#include <cstring>

namespace Corvane::USB
{

namespace
{
constexpr uint8_t kFillByte = '#';
constexpr uint8_t kDirectionIn = 0x80;
} // namespace

int NullLibusb::libusb_get_string_descriptor_ascii(libusb_device_handle*, uint8_t index, uint8_t* data,
                                                   int length)
{
    if (length <= 0 || data == nullptr)
        return 0;
    std::memset(data, static_cast<uint8_t>(48 + index), static_cast<size_t>(length));
    return length;
}

int NullLibusb::libusb_bulk_transfer(libusb_device_handle*, uint8_t endpoint, uint8_t* data, int length,
                                     int* transferred, unsigned int)
{
    if (transferred != nullptr)
        *transferred = length;
    if ((endpoint & kDirectionIn) != 0 && length > 0 && data != nullptr)
        std::memset(data, kFillByte, static_cast<size_t>(length));
    return 0;
}

int NullLibusb::libusb_control_transfer(libusb_device_handle*, uint8_t bmRequestType, uint8_t, uint16_t,
                                        uint16_t, uint8_t* data, uint16_t wLength, unsigned int)
{
    if ((bmRequestType & kDirectionIn) != 0 && wLength != 0 && data != nullptr)
        std::memset(data, kFillByte, wLength);
    return 0;
}

} // namespace Corvane::USB
