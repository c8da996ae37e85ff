#pragma once

#include "corvaneusblib/src/DescriptorBase.h"
#include "corvaneusblib/src/EndpointDescriptor.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <vector>

namespace Corvane::USB
{

// Owned copy of one alternate setting of a USB interface, with its endpoints and the
// class-specific descriptors that follow it (the audio entities of an audio-control interface).
class InterfaceDescriptor : public DescriptorBase
{
public:
    InterfaceDescriptor() = default;
    explicit InterfaceDescriptor(const libusb_interface_descriptor& source);

    uint8_t bInterfaceNumber = 0;
    uint8_t bAlternateSetting = 0;
    uint8_t bNumEndpoints = 0;
    uint8_t bInterfaceClass = 0;
    uint8_t bInterfaceSubClass = 0;
    uint8_t bInterfaceProtocol = 0;
    uint8_t iInterface = 0;
    std::vector<EndpointDescriptor> endpoints;
};

} // namespace Corvane::USB
