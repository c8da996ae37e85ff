#pragma once

#include "corvaneusblib/src/DescriptorBase.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

namespace Corvane::USB
{

// Owned copy of one USB endpoint descriptor with its trailing class-specific bytes.
class EndpointDescriptor : public DescriptorBase
{
public:
    EndpointDescriptor() = default;
    explicit EndpointDescriptor(const libusb_endpoint_descriptor& source);

    uint8_t bEndpointAddress = 0;
    uint8_t bmAttributes = 0;
    uint16_t wMaxPacketSize = 0;
    uint8_t bInterval = 0;
    uint8_t bRefresh = 0;
    uint8_t bSynchAddress = 0;
};

} // namespace Corvane::USB
