#pragma once

#include <cstdint>
#include <string>

namespace Corvane
{

// The USB identity declared by an interface model's parameter description file.
struct USBDeviceDescriptor
{
    std::string vendorId;
    std::string productId;
    std::string sku;
    std::int32_t corvaneProductId = 0;
};

} // namespace Corvane
