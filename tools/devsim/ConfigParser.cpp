#include "tools/devsim/ConfigParser.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Corvane::DevSim
{
namespace
{
// Everything a parsed configuration points into, released in one piece.
struct ParsedConfig
{
    libusb_config_descriptor config{};
    std::vector<libusb_interface> interfaces;
    std::vector<std::vector<libusb_interface_descriptor>> alternates;
    std::vector<std::vector<std::vector<libusb_endpoint_descriptor>>> endpoints;
    std::list<std::vector<uint8_t>> extras;

    const unsigned char* Keep(const uint8_t* begin, const uint8_t* end, int* length)
    {
        *length = static_cast<int>(end - begin);
        if (begin == end)
            return nullptr;
        extras.emplace_back(begin, end);
        return extras.back().data();
    }
};

// Configurations handed out and not yet freed; freeing a pointer we never gave is ignored.
std::mutex registryMutex;
std::unordered_map<libusb_config_descriptor*, std::unique_ptr<ParsedConfig>>& Registry()
{
    static auto* registry =
        new std::unordered_map<libusb_config_descriptor*, std::unique_ptr<ParsedConfig>>();
    return *registry;
}

// Length of the run of descriptors from p that are not of the stop types.
const uint8_t* SkipExtra(const uint8_t* p, const uint8_t* end, uint8_t stopA, uint8_t stopB)
{
    while (p + 2 <= end && p[0] >= 2 && p + p[0] <= end && p[1] != stopA && p[1] != stopB)
        p += p[0];
    return p;
}
} // namespace

libusb_config_descriptor* ConfigParser::Parse(const uint8_t* data, size_t size, int* error)
{
    *error = LIBUSB_ERROR_IO;
    if (data == nullptr || size < 9 || data[0] < 9 || data[1] != LIBUSB_DT_CONFIG)
        return nullptr;
    const uint8_t* end = data + size;
    const size_t total = static_cast<size_t>(data[2] | (data[3] << 8));
    if (total < size)
        end = data + total;
    // A descriptor that runs past the end is a broken configuration, as libusb treats it.
    for (const uint8_t* p = data; p < end; p += p[0])
        if (p + 2 > end || p[0] < 2 || p + p[0] > end)
            return nullptr;

    auto parsed = std::make_unique<ParsedConfig>();
    auto& c = parsed->config;
    c.bLength = data[0];
    c.bDescriptorType = data[1];
    c.wTotalLength = static_cast<uint16_t>(data[2] | (data[3] << 8));
    c.bConfigurationValue = data[5];
    c.iConfiguration = data[6];
    c.bmAttributes = data[7];
    c.MaxPower = data[8];

    const uint8_t* p = data + data[0];
    const uint8_t* extraEnd = SkipExtra(p, end, LIBUSB_DT_INTERFACE, LIBUSB_DT_INTERFACE);
    c.extra = parsed->Keep(p, extraEnd, &c.extra_length);
    p = extraEnd;

    // Group alternate settings by interface number, in order of appearance.
    std::vector<std::vector<const uint8_t*>> groups;
    while (p < end)
    {
        if (p[1] == LIBUSB_DT_INTERFACE && p[0] >= 9)
        {
            if (groups.empty() || groups.back().front()[2] != p[2])
                groups.emplace_back();
            groups.back().push_back(p);
        }
        p += p[0];
    }
    const size_t count = std::min<size_t>(groups.size(), data[4]);
    parsed->interfaces.resize(count);
    parsed->alternates.resize(count);
    parsed->endpoints.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        auto& alts = parsed->alternates[i];
        alts.resize(groups[i].size());
        parsed->endpoints[i].resize(groups[i].size());
        for (size_t a = 0; a < groups[i].size(); ++a)
        {
            const uint8_t* d = groups[i][a];
            auto& itf = alts[a];
            itf.bLength = d[0];
            itf.bDescriptorType = d[1];
            itf.bInterfaceNumber = d[2];
            itf.bAlternateSetting = d[3];
            itf.bNumEndpoints = d[4];
            itf.bInterfaceClass = d[5];
            itf.bInterfaceSubClass = d[6];
            itf.bInterfaceProtocol = d[7];
            itf.iInterface = d[8];
            const uint8_t* q = d + d[0];
            const uint8_t* qe = SkipExtra(q, end, LIBUSB_DT_INTERFACE, LIBUSB_DT_ENDPOINT);
            itf.extra = parsed->Keep(q, qe, &itf.extra_length);
            q = qe;
            auto& eps = parsed->endpoints[i][a];
            while (q < end && q[1] == LIBUSB_DT_ENDPOINT && eps.size() < itf.bNumEndpoints)
            {
                if (q[0] < 7)
                    return nullptr;
                libusb_endpoint_descriptor ep{};
                ep.bLength = q[0];
                ep.bDescriptorType = q[1];
                ep.bEndpointAddress = q[2];
                ep.bmAttributes = q[3];
                ep.wMaxPacketSize = static_cast<uint16_t>(q[4] | (q[5] << 8));
                ep.bInterval = q[6];
                if (q[0] >= 9)
                    ep.bRefresh = q[7], ep.bSynchAddress = q[8];
                const uint8_t* ee = SkipExtra(q + q[0], end, LIBUSB_DT_INTERFACE, LIBUSB_DT_ENDPOINT);
                ep.extra = parsed->Keep(q + q[0], ee, &ep.extra_length);
                eps.push_back(ep);
                q = ee;
            }
            itf.bNumEndpoints = static_cast<uint8_t>(eps.size());
            itf.endpoint = eps.empty() ? nullptr : eps.data();
        }
        parsed->interfaces[i].altsetting = alts.data();
        parsed->interfaces[i].num_altsetting = static_cast<int>(alts.size());
    }
    c.bNumInterfaces = static_cast<uint8_t>(count);
    c.interface = parsed->interfaces.empty() ? nullptr : parsed->interfaces.data();
    *error = LIBUSB_SUCCESS;
    libusb_config_descriptor* result = &parsed->config;
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry()[result] = std::move(parsed);
    return result;
}

void ConfigParser::Free(libusb_config_descriptor* config)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry().erase(config);
}

} // namespace Corvane::DevSim
