#include "corvaneusblib/src/InterfaceDescriptor.h"

namespace Corvane::USB
{

InterfaceDescriptor::InterfaceDescriptor(const libusb_interface_descriptor& source)
    : bInterfaceNumber(source.bInterfaceNumber), bAlternateSetting(source.bAlternateSetting),
      bNumEndpoints(source.bNumEndpoints), bInterfaceClass(source.bInterfaceClass),
      bInterfaceSubClass(source.bInterfaceSubClass), bInterfaceProtocol(source.bInterfaceProtocol),
      iInterface(source.iInterface)
{
    bLength = source.bLength;
    bDescriptorType = source.bDescriptorType;
    CopyExtra(source.extra, source.extra_length);
    if (source.endpoint != nullptr)
    {
        endpoints.reserve(source.bNumEndpoints);
        for (uint8_t i = 0; i < source.bNumEndpoints; ++i)
            endpoints.emplace_back(source.endpoint[i]);
    }
}

} // namespace Corvane::USB
