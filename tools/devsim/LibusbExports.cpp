// The libusb-1.0 C functions, answered by the simulated bus. The library is loaded under
// the file name the product's USB binding looks for, so the product cannot tell it apart
// from libusb.

#include "tools/devsim/Bus.h"
#include "tools/devsim/ConfigParser.h"

#include <libusb-1.0/libusb.h>

#include <cstring>

using Corvane::DevSim::Bus;
using Corvane::DevSim::ConfigParser;

// Newer libusb releases have it; the installed header may not declare it.
struct libusb_init_option;

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC visibility push(default)

extern "C"
{

    int libusb_init(libusb_context** ctx)
    {
        return Bus::Instance().Init(ctx);
    }

    int libusb_init_context(libusb_context** ctx, const struct libusb_init_option*, int)
    {
        return Bus::Instance().Init(ctx);
    }

    void libusb_exit(libusb_context* ctx)
    {
        Bus::Instance().Exit(ctx);
    }

    void libusb_set_debug(libusb_context*, int) {}

    ssize_t libusb_get_device_list(libusb_context* ctx, libusb_device*** list)
    {
        return Bus::Instance().GetDeviceList(ctx, list);
    }

    void libusb_free_device_list(libusb_device** list, int unref_devices)
    {
        Bus::Instance().FreeDeviceList(list, unref_devices);
    }

    libusb_device* libusb_ref_device(libusb_device* dev)
    {
        return Bus::Instance().Ref(dev);
    }

    void libusb_unref_device(libusb_device* dev)
    {
        Bus::Instance().Unref(dev);
    }

    int libusb_get_device_descriptor(libusb_device* dev, struct libusb_device_descriptor* desc)
    {
        return Bus::Instance().GetDeviceDescriptor(dev, desc);
    }

    int libusb_get_active_config_descriptor(libusb_device* dev, struct libusb_config_descriptor** config)
    {
        return Bus::Instance().GetConfigDescriptor(dev, 0, config);
    }

    int libusb_get_config_descriptor(libusb_device* dev, uint8_t config_index,
                                     struct libusb_config_descriptor** config)
    {
        return Bus::Instance().GetConfigDescriptor(dev, config_index, config);
    }

    void libusb_free_config_descriptor(struct libusb_config_descriptor* config)
    {
        ConfigParser::Free(config);
    }

    // Not part of libusb's public interface; the product's binding looks it up by name all the same.
    int parse_configuration(libusb_context*, struct libusb_config_descriptor* config, uint8_t* buffer,
                            int size, int)
    {
        if (config == nullptr || buffer == nullptr || size < 0)
            return LIBUSB_ERROR_INVALID_PARAM;
        int error = 0;
        libusb_config_descriptor* parsed = ConfigParser::Parse(buffer, static_cast<size_t>(size), &error);
        if (parsed == nullptr)
            return error;
        // The caller owns the structure; what it points to stays with the simulator.
        *config = *parsed;
        return std::min(size, static_cast<int>(parsed->wTotalLength));
    }

    uint8_t libusb_get_bus_number(libusb_device* dev)
    {
        return Bus::Instance().GetBusNumber(dev);
    }

    uint8_t libusb_get_device_address(libusb_device* dev)
    {
        return Bus::Instance().GetAddress(dev);
    }

    int libusb_get_port_numbers(libusb_device* dev, uint8_t* port_numbers, int port_numbers_len)
    {
        return Bus::Instance().GetPortNumbers(dev, port_numbers, port_numbers_len);
    }

    int libusb_get_port_path(libusb_context*, libusb_device* dev, uint8_t* path, uint8_t path_length)
    {
        return Bus::Instance().GetPortNumbers(dev, path, path_length);
    }

    uint8_t libusb_get_port_number(libusb_device* dev)
    {
        uint8_t ports[8] = {};
        const int n = Bus::Instance().GetPortNumbers(dev, ports, sizeof ports);
        return n > 0 ? ports[n - 1] : 0;
    }

    libusb_device* libusb_get_parent(libusb_device*)
    {
        return nullptr;
    }

    int libusb_get_device_speed(libusb_device* dev)
    {
        return dev != nullptr ? LIBUSB_SPEED_HIGH : LIBUSB_SPEED_UNKNOWN;
    }

    int libusb_open(libusb_device* dev, libusb_device_handle** dev_handle)
    {
        return Bus::Instance().Open(dev, dev_handle);
    }

    void libusb_close(libusb_device_handle* dev_handle)
    {
        Bus::Instance().Close(dev_handle);
    }

    int libusb_claim_interface(libusb_device_handle* dev_handle, int interface_number)
    {
        return Bus::Instance().ClaimInterface(dev_handle, interface_number, true);
    }

    int libusb_release_interface(libusb_device_handle* dev_handle, int interface_number)
    {
        return Bus::Instance().ClaimInterface(dev_handle, interface_number, false);
    }

    int libusb_detach_kernel_driver(libusb_device_handle* dev_handle, int)
    {
        // No kernel driver ever holds a simulated interface.
        int config = 0;
        const int result = Bus::Instance().GetConfiguration(dev_handle, &config);
        return result == LIBUSB_SUCCESS ? LIBUSB_ERROR_NOT_FOUND : result;
    }

    int libusb_set_configuration(libusb_device_handle* dev_handle, int configuration)
    {
        return Bus::Instance().SetConfiguration(dev_handle, configuration);
    }

    int libusb_get_configuration(libusb_device_handle* dev_handle, int* config)
    {
        return Bus::Instance().GetConfiguration(dev_handle, config);
    }

    int libusb_control_transfer(libusb_device_handle* dev_handle, uint8_t request_type, uint8_t bRequest,
                                uint16_t wValue, uint16_t wIndex, unsigned char* data, uint16_t wLength,
                                unsigned int timeout)
    {
        return Bus::Instance().ControlTransfer(dev_handle, request_type, bRequest, wValue, wIndex, data,
                                               wLength, timeout);
    }

    int libusb_bulk_transfer(libusb_device_handle* dev_handle, unsigned char, unsigned char*, int,
                             int* actual_length, unsigned int)
    {
        if (actual_length != nullptr)
            *actual_length = 0;
        return Bus::Instance().BulkTransfer(dev_handle);
    }

    int libusb_get_string_descriptor_ascii(libusb_device_handle* dev_handle, uint8_t desc_index,
                                           unsigned char* data, int length)
    {
        if (data == nullptr || length <= 0)
            return LIBUSB_ERROR_INVALID_PARAM;
        if (desc_index == 0)
            return LIBUSB_ERROR_INVALID_PARAM;
        unsigned char buffer[255];
        int r = Bus::Instance().ControlTransfer(dev_handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                                LIBUSB_DT_STRING << 8, 0, buffer, sizeof buffer, 1000);
        if (r < 0)
            return r;
        if (r < 4)
            return LIBUSB_ERROR_IO;
        const uint16_t language = static_cast<uint16_t>(buffer[2] | (buffer[3] << 8));
        r = Bus::Instance().ControlTransfer(dev_handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                            static_cast<uint16_t>((LIBUSB_DT_STRING << 8) | desc_index),
                                            language, buffer, sizeof buffer, 1000);
        if (r < 0)
            return r;
        if (r < 2 || buffer[1] != LIBUSB_DT_STRING || buffer[0] > r)
            return LIBUSB_ERROR_IO;
        int n = 0;
        for (int i = 2; i + 1 < buffer[0] && n < length - 1; i += 2)
            data[n++] = (buffer[i + 1] != 0 || buffer[i] > 0x7F) ? '?' : buffer[i];
        data[n] = 0;
        return n;
    }

    int libusb_handle_events_timeout(libusb_context* ctx, struct timeval* tv)
    {
        return Bus::Instance().HandleEvents(ctx, tv);
    }

    int libusb_hotplug_register_callback(libusb_context* ctx, int events, int flags, int vendor_id,
                                         int product_id, int dev_class, libusb_hotplug_callback_fn cb_fn,
                                         void* user_data, libusb_hotplug_callback_handle* callback_handle)
    {
        return Bus::Instance().RegisterHotplug(ctx, events, flags, vendor_id, product_id, dev_class, cb_fn,
                                               user_data, callback_handle);
    }

    void libusb_hotplug_deregister_callback(libusb_context* ctx,
                                            libusb_hotplug_callback_handle callback_handle)
    {
        Bus::Instance().DeregisterHotplug(ctx, callback_handle);
    }

} // extern "C"

#pragma GCC visibility pop
