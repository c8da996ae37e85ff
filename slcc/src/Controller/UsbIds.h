#pragma once

#include <cstdint>
#include <tuple>

namespace Corvane
{

// Where a device parameter or a polled block lives on the USB side: its kind (audio control, clock,
// sample rate, memory, HID, DFU, ASIO, vendor request) and the interface, entity and address within it.
struct UsbIds
{
    std::int32_t type = 0;
    std::uint32_t interfaceId = 0xFFFFFFFFu;
    std::uint32_t entityId = 0xFFFFFFFFu;
    std::uint32_t address = 0xFFFFFFFFu;
    std::uint8_t request = 0;
    std::uint16_t requestIndex = 0;
    std::uint16_t requestValue = 0;
    // 0 device, 1 interface, 3 endpoint.
    std::uint8_t recipient = 0;
};

// The order of the block table: kind, interface, entity, address; the vendor request fields take no part.
inline bool operator<(const UsbIds& a, const UsbIds& b)
{
    return std::tie(a.type, a.interfaceId, a.entityId, a.address) <
           std::tie(b.type, b.interfaceId, b.entityId, b.address);
}

} // namespace Corvane
