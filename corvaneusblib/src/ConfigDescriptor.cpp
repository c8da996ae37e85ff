#include "corvaneusblib/src/ConfigDescriptor.h"

namespace Corvane::USB
{

ConfigDescriptor::ConfigDescriptor(const libusb_config_descriptor& source)
    : wTotalLength(source.wTotalLength), bNumInterfaces(source.bNumInterfaces),
      bConfigurationValue(source.bConfigurationValue), iConfiguration(source.iConfiguration),
      bmAttributes(source.bmAttributes), MaxPower(source.MaxPower)
{
    bLength = source.bLength;
    bDescriptorType = source.bDescriptorType;
    CopyExtra(source.extra, source.extra_length);
    interfaces.resize(source.bNumInterfaces);
    if (source.interface == nullptr)
        return;
    for (uint8_t i = 0; i < source.bNumInterfaces; ++i)
    {
        const libusb_interface& usbInterface = source.interface[i];
        if (usbInterface.altsetting == nullptr)
            continue;
        for (int alt = 0; alt < usbInterface.num_altsetting; ++alt)
            interfaces[i].emplace_back(usbInterface.altsetting[alt]);
    }
}

} // namespace Corvane::USB
