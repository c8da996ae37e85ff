#pragma once

#include "corvaneusblib/src/libusb_wrapper/ILibusb.h"

namespace Corvane::USB
{

// The binding that touches no hardware: every call succeeds and no device is ever listed.
// Installed for the do-nothing device manager and when no USB library can be loaded.
class NullLibusb : public ILibusb
{
public:
    NullLibusb() : ILibusb(DoNothing) {}

    int parse_configuration(libusb_context*, libusb_config_descriptor*, uint8_t*, int, int) override
    {
        return 0;
    }
    void libusb_init(libusb_context**) override {}
    void libusb_init_context(libusb_context**, const libusb_init_option*, int) override {}
    void libusb_exit(libusb_context*) override {}
    long libusb_get_device_list(libusb_context*, libusb_device***) override { return 0; }
    int libusb_get_device_descriptor(libusb_device*, libusb_device_descriptor*) override { return 0; }
    void libusb_free_device_list(libusb_device**, int) override {}
    int libusb_open(libusb_device*, libusb_device_handle**) override { return 0; }
    void libusb_close(libusb_device_handle*) override {}
    int libusb_get_string_descriptor_ascii(libusb_device_handle* handle, uint8_t index, uint8_t* data,
                                           int length) override;
    int libusb_hotplug_register_callback(libusb_context*, libusb_hotplug_event, int, int, int, int,
                                         libusb_hotplug_callback_fn, void*,
                                         libusb_hotplug_callback_handle*) override
    {
        return 0;
    }
    int libusb_handle_events_timeout(libusb_context*, timeval*) override { return 0; }
    void libusb_unref_device(libusb_device*) override {}
    int libusb_bulk_transfer(libusb_device_handle* handle, uint8_t endpoint, uint8_t* data, int length,
                             int* transferred, unsigned int timeout) override;
    int libusb_control_transfer(libusb_device_handle* handle, uint8_t bmRequestType, uint8_t bRequest,
                                uint16_t wValue, uint16_t wIndex, uint8_t* data, uint16_t wLength,
                                unsigned int timeout) override;
    int libusb_claim_interface(libusb_device_handle*, int) override { return 0; }
    int libusb_release_interface(libusb_device_handle*, int) override { return 0; }
    uint8_t libusb_get_port_number(libusb_device*) override { return 0; }
    libusb_device* libusb_get_parent(libusb_device*) override { return nullptr; }
    int libusb_get_active_config_descriptor(libusb_device*, libusb_config_descriptor**) override { return 0; }
    int libusb_get_config_descriptor(libusb_device*, uint8_t, libusb_config_descriptor**) override
    {
        return 0;
    }
    void libusb_free_config_descriptor(libusb_config_descriptor*) override {}
    int libusb_set_configuration(libusb_device_handle*, int) override { return 0; }
    int libusb_get_configuration(libusb_device_handle*, int*) override { return 0; }
    int libusb_detach_kernel_driver(libusb_device_handle*, int) override { return 0; }
    void libusb_set_debug(libusb_context*, int) override {}
    int libusb_get_string_descriptor(libusb_device_handle*, uint8_t, uint16_t, uint8_t*, int) override
    {
        return 0;
    }
    // Claims high speed so that callers pick their high-speed settings.
    int libusb_get_device_speed(libusb_device*) override { return 3; }
    int libusb_get_port_numbers(libusb_device*, uint8_t*, int) override { return 0; }
    int libusb_get_port_path(libusb_context*, libusb_device*, uint8_t*, uint8_t) override { return 0; }
    uint8_t libusb_get_device_address(libusb_device*) override { return 0; }
    uint8_t libusb_get_bus_number(libusb_device*) override { return 0; }
};

} // namespace Corvane::USB
