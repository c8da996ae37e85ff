#pragma once

#include "corvaneusblib/src/DescriptorBase.h"
#include "corvaneusblib/src/InterfaceDescriptor.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <vector>

namespace Corvane::USB
{

// Owned copy of a whole USB configuration: one entry per interface, each holding its
// alternate settings in order. Outlives libusb's own copy, which is released after conversion.
class ConfigDescriptor : public DescriptorBase
{
public:
    ConfigDescriptor() = default;
    explicit ConfigDescriptor(const libusb_config_descriptor& source);

    uint16_t wTotalLength = 0;
    uint8_t bNumInterfaces = 0;
    uint8_t bConfigurationValue = 0;
    uint8_t iConfiguration = 0;
    uint8_t bmAttributes = 0;
    uint8_t MaxPower = 0;
    std::vector<std::vector<InterfaceDescriptor>> interfaces;
};

} // namespace Corvane::USB
