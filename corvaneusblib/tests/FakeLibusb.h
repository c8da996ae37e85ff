#pragma once
// An in-process stand-in for the libusb binding: one USB device with a configurable
// configuration, strings and audio-class controls, and a log of the control requests.

#include "corvaneusblib/src/libusb_wrapper/NullLibusb.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::USB::Testing
{

struct ControlRequest
{
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;
    unsigned int timeout = 0;
};

struct FakeAltSetting
{
    uint8_t interfaceClass = 0;
    uint8_t interfaceSubClass = 0;
    std::vector<uint8_t> extra;
    std::vector<uint8_t> endpoints;
};

using FakeInterface = std::vector<FakeAltSetting>;

inline std::vector<uint8_t> Le(uint32_t value, size_t width)
{
    std::vector<uint8_t> bytes(width);
    for (size_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

inline std::vector<uint8_t> StringDescriptor(const std::u16string& text)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(2 + 2 * text.size()), 3};
    for (char16_t c : text)
    {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

inline std::vector<uint8_t> RangeBlock(const std::vector<std::array<uint32_t, 3>>& ranges, size_t width)
{
    auto bytes = Le(static_cast<uint32_t>(ranges.size()), 2);
    for (const auto& range : ranges)
        for (uint32_t v : range)
        {
            auto part = Le(v, width);
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
    return bytes;
}

class FakeLibusb : public NullLibusb
{
public:
    static constexpr int NotHandled = 1000;

    FakeLibusb()
    {
        descriptor.bLength = 18;
        descriptor.bDescriptorType = 1;
        descriptor.idVendor = 0x2F1C;
        descriptor.idProduct = 44802;
        descriptor.bNumConfigurations = 1;
    }

    libusb_device* Device() { return reinterpret_cast<libusb_device*>(&deviceToken); }

    // Raw control handler tried first; NotHandled falls through to the built-in device.
    std::function<int(const ControlRequest&, uint8_t*)> handler;

    libusb_device_descriptor descriptor{};
    std::vector<FakeInterface> interfaces;
    std::map<uint8_t, std::vector<uint8_t>> strings;
    std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> cur;   // (entity, selector) -> value bytes
    std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> range; // (entity, selector) -> block
    std::map<uint8_t, std::vector<uint8_t>> memory;                    // entity -> memory
    size_t memoryShortBy = 0;
    uint8_t busNumber = 0;
    std::vector<uint8_t> ports;
    int portsResult = 0;
    int openResult = 0;
    int activeConfigResult = 0;
    int claimResult = 0;
    int detachResult = 0;

    std::vector<ControlRequest> Requests()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    size_t CountRequests(std::function<bool(const ControlRequest&)> match)
    {
        std::lock_guard lock(mutex);
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), match));
    }
    void ClearRequests()
    {
        std::lock_guard lock(mutex);
        requests.clear();
    }
    int OpenCount()
    {
        std::lock_guard lock(mutex);
        return opens;
    }
    int OpenHandles()
    {
        std::lock_guard lock(mutex);
        return openHandles;
    }

    int libusb_get_device_descriptor(libusb_device*, libusb_device_descriptor* desc) override
    {
        *desc = descriptor;
        return 0;
    }
    int libusb_open(libusb_device*, libusb_device_handle** handle) override
    {
        std::lock_guard lock(mutex);
        ++opens;
        if (openResult != 0)
            return openResult;
        ++openHandles;
        // A real allocation, so that a use after close shows up under the sanitizers.
        *handle = reinterpret_cast<libusb_device_handle*>(new int(42));
        return 0;
    }
    void libusb_close(libusb_device_handle* handle) override
    {
        std::lock_guard lock(mutex);
        --openHandles;
        delete reinterpret_cast<int*>(handle);
    }
    int libusb_claim_interface(libusb_device_handle*, int) override { return claimResult; }
    int libusb_get_configuration(libusb_device_handle*, int* configuration) override
    {
        *configuration = 1;
        return 0;
    }
    int libusb_detach_kernel_driver(libusb_device_handle*, int) override { return detachResult; }
    uint8_t libusb_get_bus_number(libusb_device*) override { return busNumber; }
    int libusb_get_port_numbers(libusb_device*, uint8_t* out, int length) override
    {
        if (portsResult < 0)
            return portsResult;
        const int count = std::min<int>(length, static_cast<int>(ports.size()));
        std::copy(ports.begin(), ports.begin() + count, out);
        return count;
    }
    int libusb_get_active_config_descriptor(libusb_device*, libusb_config_descriptor** config) override
    {
        if (activeConfigResult != 0)
            return activeConfigResult;
        *config = BuildConfig();
        return 0;
    }
    int libusb_get_config_descriptor(libusb_device*, uint8_t, libusb_config_descriptor** config) override
    {
        *config = BuildConfig();
        return 0;
    }
    void libusb_free_config_descriptor(libusb_config_descriptor* config) override
    {
        std::lock_guard lock(mutex);
        auto it = std::find_if(configs.begin(), configs.end(),
                               [&](const std::unique_ptr<OwnedConfig>& c) { return &c->config == config; });
        if (it != configs.end())
            configs.erase(it);
    }
    int libusb_get_string_descriptor(libusb_device_handle* handle, uint8_t index, uint16_t langid,
                                     uint8_t* data, int length) override
    {
        return libusb_control_transfer(handle, 0x80, 6, static_cast<uint16_t>(0x0300 | index), langid, data,
                                       static_cast<uint16_t>(length), 1000);
    }
    int libusb_control_transfer(libusb_device_handle* handle, uint8_t type, uint8_t request, uint16_t value,
                                uint16_t index, uint8_t* data, uint16_t length, unsigned int timeout) override
    {
        volatile int alive = *reinterpret_cast<int*>(handle);
        (void)alive;
        const ControlRequest r{type, request, value, index, length, timeout};
        std::function<int(const ControlRequest&, uint8_t*)> custom;
        {
            std::lock_guard lock(mutex);
            requests.push_back(r);
            custom = handler;
        }
        if (custom)
        {
            const int result = custom(r, data);
            if (result != NotHandled)
                return result;
        }
        std::lock_guard lock(mutex);
        return Builtin(r, data);
    }
    int OutstandingConfigs()
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(configs.size());
    }

private:
    struct OwnedConfig
    {
        libusb_config_descriptor config{};
        std::vector<libusb_interface> interfaces;
        std::vector<std::vector<libusb_interface_descriptor>> alts;
        std::vector<std::vector<std::vector<libusb_endpoint_descriptor>>> endpoints;
        std::vector<std::vector<std::vector<uint8_t>>> extras;
    };

    libusb_config_descriptor* BuildConfig()
    {
        auto owned = std::make_unique<OwnedConfig>();
        const size_t n = interfaces.size();
        owned->interfaces.resize(n);
        owned->alts.resize(n);
        owned->endpoints.resize(n);
        owned->extras.resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            const auto& settings = interfaces[i];
            owned->alts[i].resize(settings.size());
            owned->endpoints[i].resize(settings.size());
            owned->extras[i].resize(settings.size());
            for (size_t a = 0; a < settings.size(); ++a)
            {
                auto& alt = owned->alts[i][a];
                alt.bLength = 9;
                alt.bDescriptorType = 4;
                alt.bInterfaceNumber = static_cast<uint8_t>(i);
                alt.bAlternateSetting = static_cast<uint8_t>(a);
                alt.bInterfaceClass = settings[a].interfaceClass;
                alt.bInterfaceSubClass = settings[a].interfaceSubClass;
                alt.bNumEndpoints = static_cast<uint8_t>(settings[a].endpoints.size());
                for (uint8_t address : settings[a].endpoints)
                {
                    libusb_endpoint_descriptor ep{};
                    ep.bLength = 7;
                    ep.bDescriptorType = 5;
                    ep.bEndpointAddress = address;
                    owned->endpoints[i][a].push_back(ep);
                }
                alt.endpoint = owned->endpoints[i][a].data();
                owned->extras[i][a] = settings[a].extra;
                alt.extra = owned->extras[i][a].data();
                alt.extra_length = static_cast<int>(owned->extras[i][a].size());
            }
            owned->interfaces[i].altsetting = owned->alts[i].data();
            owned->interfaces[i].num_altsetting = static_cast<int>(settings.size());
        }
        owned->config.bLength = 9;
        owned->config.bDescriptorType = 2;
        owned->config.bNumInterfaces = static_cast<uint8_t>(n);
        owned->config.bConfigurationValue = 1;
        owned->config.interface = owned->interfaces.data();
        auto* result = &owned->config;
        std::lock_guard lock(mutex);
        configs.push_back(std::move(owned));
        return result;
    }

    int CopyOut(const std::vector<uint8_t>& bytes, uint8_t* data, uint16_t length)
    {
        const size_t count = std::min<size_t>(bytes.size(), length);
        if (count > 0)
            std::memcpy(data, bytes.data(), count);
        return static_cast<int>(count);
    }

    int Builtin(const ControlRequest& r, uint8_t* data)
    {
        const auto entity = static_cast<uint8_t>(r.index >> 8);
        const auto selector = static_cast<uint8_t>(r.value >> 8);
        if (r.requestType == 0x81 && r.request == 10)
        {
            data[0] = 0;
            return 1;
        }
        if (r.requestType == 0x80 && r.request == 6)
        {
            auto it = strings.find(static_cast<uint8_t>(r.value & 0xFF));
            return it == strings.end() ? LibusbErrorPipe : CopyOut(it->second, data, r.length);
        }
        if (r.requestType == 0xA1 && r.request == 1)
        {
            auto it = cur.find({entity, selector});
            return it == cur.end() ? LibusbErrorPipe : CopyOut(it->second, data, r.length);
        }
        if (r.requestType == 0x21 && r.request == 1)
        {
            cur[{entity, selector}] = std::vector<uint8_t>(data, data + r.length);
            return r.length;
        }
        if (r.requestType == 0xA1 && r.request == 2)
        {
            auto it = range.find({entity, selector});
            return it == range.end() ? LibusbErrorPipe : CopyOut(it->second, data, r.length);
        }
        if (r.requestType == 0xA1 && r.request == 3)
        {
            auto it = memory.find(entity);
            if (it == memory.end())
                return LibusbErrorPipe;
            const size_t want = r.length > memoryShortBy ? r.length - memoryShortBy : 0;
            std::vector<uint8_t> bytes(want);
            for (size_t i = 0; i < want && r.value + i < it->second.size(); ++i)
                bytes[i] = it->second[r.value + i];
            return CopyOut(bytes, data, r.length);
        }
        return LibusbErrorPipe;
    }

    char deviceToken = 0;
    std::mutex mutex;
    std::vector<ControlRequest> requests;
    std::vector<std::unique_ptr<OwnedConfig>> configs;
    int opens = 0;
    int openHandles = 0;
};

} // namespace Corvane::USB::Testing
