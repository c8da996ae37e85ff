#include "corvaneusblib/src/EndpointDescriptor.h"

namespace Corvane::USB
{

EndpointDescriptor::EndpointDescriptor(const libusb_endpoint_descriptor& source)
    : bEndpointAddress(source.bEndpointAddress), bmAttributes(source.bmAttributes),
      wMaxPacketSize(source.wMaxPacketSize), bInterval(source.bInterval), bRefresh(source.bRefresh),
      bSynchAddress(source.bSynchAddress)
{
    bLength = source.bLength;
    bDescriptorType = source.bDescriptorType;
    CopyExtra(source.extra, source.extra_length);
}

} // namespace Corvane::USB
