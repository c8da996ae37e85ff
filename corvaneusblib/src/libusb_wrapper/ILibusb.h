#pragma once

#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>

namespace Corvane::USB
{

// The process-wide road to libusb: every USB call of the system goes through the binding
// installed in LibusbWrapper. Operations carry the names of the libusb functions they
// forward to; a null context always means libusb's default context.
class ILibusb
{
public:
    enum Type : int32_t
    {
        LoadedLibrary = 0,
        DoNothing = 1,
    };

    explicit ILibusb(int32_t type) : type(type) {}
    virtual ~ILibusb() = default;
    ILibusb(const ILibusb&) = delete;
    ILibusb& operator=(const ILibusb&) = delete;

    int32_t GetType() const { return type; }

    virtual int parse_configuration(libusb_context* ctx, libusb_config_descriptor* config, uint8_t* buffer,
                                    int size, int host_endian) = 0;
    virtual void libusb_init(libusb_context** ctx) = 0;
    virtual void libusb_init_context(libusb_context** ctx, const libusb_init_option* options, int count) = 0;
    virtual void libusb_exit(libusb_context* ctx) = 0;
    virtual long libusb_get_device_list(libusb_context* ctx, libusb_device*** list) = 0;
    virtual int libusb_get_device_descriptor(libusb_device* dev, libusb_device_descriptor* desc) = 0;
    virtual void libusb_free_device_list(libusb_device** list, int unref) = 0;
    virtual int libusb_open(libusb_device* dev, libusb_device_handle** handle) = 0;
    virtual void libusb_close(libusb_device_handle* handle) = 0;
    virtual int libusb_get_string_descriptor_ascii(libusb_device_handle* handle, uint8_t index, uint8_t* data,
                                                   int length) = 0;
    virtual int libusb_hotplug_register_callback(libusb_context* ctx, libusb_hotplug_event events, int flags,
                                                 int vendor_id, int product_id, int device_class,
                                                 libusb_hotplug_callback_fn callback, void* user_data,
                                                 libusb_hotplug_callback_handle* handle) = 0;
    virtual int libusb_handle_events_timeout(libusb_context* ctx, timeval* tv) = 0;
    virtual void libusb_unref_device(libusb_device* dev) = 0;
    virtual int libusb_bulk_transfer(libusb_device_handle* handle, uint8_t endpoint, uint8_t* data,
                                     int length, int* transferred, unsigned int timeout) = 0;
    virtual int libusb_control_transfer(libusb_device_handle* handle, uint8_t bmRequestType, uint8_t bRequest,
                                        uint16_t wValue, uint16_t wIndex, uint8_t* data, uint16_t wLength,
                                        unsigned int timeout) = 0;
    virtual int libusb_claim_interface(libusb_device_handle* handle, int interface) = 0;
    virtual int libusb_release_interface(libusb_device_handle* handle, int interface) = 0;
    virtual uint8_t libusb_get_port_number(libusb_device* dev) = 0;
    virtual libusb_device* libusb_get_parent(libusb_device* dev) = 0;
    virtual int libusb_get_active_config_descriptor(libusb_device* dev,
                                                    libusb_config_descriptor** config) = 0;
    virtual int libusb_get_config_descriptor(libusb_device* dev, uint8_t index,
                                             libusb_config_descriptor** config) = 0;
    virtual void libusb_free_config_descriptor(libusb_config_descriptor* config) = 0;
    virtual int libusb_set_configuration(libusb_device_handle* handle, int configuration) = 0;
    virtual int libusb_get_configuration(libusb_device_handle* handle, int* configuration) = 0;
    virtual int libusb_detach_kernel_driver(libusb_device_handle* handle, int interface) = 0;
    virtual void libusb_set_debug(libusb_context* ctx, int level) = 0;
    virtual int libusb_get_string_descriptor(libusb_device_handle* handle, uint8_t index, uint16_t langid,
                                             uint8_t* data, int length) = 0;
    virtual int libusb_get_device_speed(libusb_device* dev) = 0;
    virtual int libusb_get_port_numbers(libusb_device* dev, uint8_t* ports, int length) = 0;
    virtual int libusb_get_port_path(libusb_context* ctx, libusb_device* dev, uint8_t* path,
                                     uint8_t length) = 0;
    virtual uint8_t libusb_get_device_address(libusb_device* dev) = 0;
    virtual uint8_t libusb_get_bus_number(libusb_device* dev) = 0;

private:
    int32_t type;
};

} // namespace Corvane::USB
