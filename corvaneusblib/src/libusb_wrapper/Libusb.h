#pragma once

#include "corvaneusblib/src/libusb_wrapper/ILibusb.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane
{
class DynamicLibrary;
}

namespace Corvane::USB
{

// The binding to the libusb library file loaded at run time ("liblibusb.so" beside the
// program, in its "Shared" folder, or where the resource search finds it). Entry points
// missing from the file stay empty; calling one raises std::bad_function_call.
class Libusb : public ILibusb
{
public:
    static constexpr const char* LibraryName = "liblibusb";
    static constexpr const char* LibraryFileName = "liblibusb.so";

    // Looks for the library beside the running program.
    Libusb();
    // Looks for the library beside a program that lies in programFolder.
    explicit Libusb(const std::string& programFolder);
    ~Libusb() override;

    bool LoadLibusb(const std::string& lib_path);
    // True once the library file is loaded; its entry points may still be partly missing.
    bool IsLoaded() const;

    int parse_configuration(libusb_context* ctx, libusb_config_descriptor* config, uint8_t* buffer, int size,
                            int host_endian) override;
    void libusb_init(libusb_context** ctx) override;
    void libusb_init_context(libusb_context** ctx, const libusb_init_option* options, int count) override;
    void libusb_exit(libusb_context* ctx) override;
    long libusb_get_device_list(libusb_context* ctx, libusb_device*** list) override;
    int libusb_get_device_descriptor(libusb_device* dev, libusb_device_descriptor* desc) override;
    void libusb_free_device_list(libusb_device** list, int unref) override;
    int libusb_open(libusb_device* dev, libusb_device_handle** handle) override;
    void libusb_close(libusb_device_handle* handle) override;
    int libusb_get_string_descriptor_ascii(libusb_device_handle* handle, uint8_t index, uint8_t* data,
                                           int length) override;
    int libusb_hotplug_register_callback(libusb_context* ctx, libusb_hotplug_event events, int flags,
                                         int vendor_id, int product_id, int device_class,
                                         libusb_hotplug_callback_fn callback, void* user_data,
                                         libusb_hotplug_callback_handle* handle) override;
    int libusb_handle_events_timeout(libusb_context* ctx, timeval* tv) override;
    void libusb_unref_device(libusb_device* dev) override;
    int libusb_bulk_transfer(libusb_device_handle* handle, uint8_t endpoint, uint8_t* data, int length,
                             int* transferred, unsigned int timeout) override;
    int libusb_control_transfer(libusb_device_handle* handle, uint8_t bmRequestType, uint8_t bRequest,
                                uint16_t wValue, uint16_t wIndex, uint8_t* data, uint16_t wLength,
                                unsigned int timeout) override;
    int libusb_claim_interface(libusb_device_handle* handle, int interface) override;
    int libusb_release_interface(libusb_device_handle* handle, int interface) override;
    uint8_t libusb_get_port_number(libusb_device* dev) override;
    libusb_device* libusb_get_parent(libusb_device* dev) override;
    int libusb_get_active_config_descriptor(libusb_device* dev, libusb_config_descriptor** config) override;
    int libusb_get_config_descriptor(libusb_device* dev, uint8_t index,
                                     libusb_config_descriptor** config) override;
    void libusb_free_config_descriptor(libusb_config_descriptor* config) override;
    int libusb_set_configuration(libusb_device_handle* handle, int configuration) override;
    int libusb_get_configuration(libusb_device_handle* handle, int* configuration) override;
    int libusb_detach_kernel_driver(libusb_device_handle* handle, int interface) override;
    void libusb_set_debug(libusb_context* ctx, int level) override;
    int libusb_get_string_descriptor(libusb_device_handle* handle, uint8_t index, uint16_t langid,
                                     uint8_t* data, int length) override;
    int libusb_get_device_speed(libusb_device* dev) override;
    int libusb_get_port_numbers(libusb_device* dev, uint8_t* ports, int length) override;
    int libusb_get_port_path(libusb_context* ctx, libusb_device* dev, uint8_t* path, uint8_t length) override;
    uint8_t libusb_get_device_address(libusb_device* dev) override;
    uint8_t libusb_get_bus_number(libusb_device* dev) override;

private:
    void Construct(const std::string& programFolder);
    void BindEntryPoints();

    std::unique_ptr<DynamicLibrary> library;
    bool loaded = false;

    // Entry points with libusb's own C signatures; empty when the file lacks them.
    std::function<int(libusb_context**)> fn_init;
    std::function<int(libusb_context**, const libusb_init_option*, int)> fn_init_context;
    std::function<void(libusb_context*)> fn_exit;
    std::function<void(libusb_context*, int)> fn_set_debug;
    std::function<int(libusb_device*)> fn_get_device_speed;
    std::function<long(libusb_context*, libusb_device***)> fn_get_device_list;
    std::function<int(libusb_device*, libusb_device_descriptor*)> fn_get_device_descriptor;
    std::function<void(libusb_device**, int)> fn_free_device_list;
    std::function<int(libusb_device*, libusb_device_handle**)> fn_open;
    std::function<void(libusb_device_handle*)> fn_close;
    std::function<void(libusb_device*)> fn_unref_device;
    std::function<int(libusb_device_handle*, int)> fn_claim_interface;
    std::function<int(libusb_device_handle*, int)> fn_release_interface;
    std::function<uint8_t(libusb_device*)> fn_get_port_number;
    std::function<uint8_t(libusb_device*)> fn_get_device_address;
    std::function<uint8_t(libusb_device*)> fn_get_bus_number;
    std::function<int(libusb_device*, uint8_t*, int)> fn_get_port_numbers;
    std::function<int(libusb_context*, libusb_device*, uint8_t*, uint8_t)> fn_get_port_path;
    std::function<libusb_device*(libusb_device*)> fn_get_parent;
    std::function<int(libusb_device_handle*, int)> fn_set_configuration;
    std::function<int(libusb_device_handle*, int*)> fn_get_configuration;
    std::function<int(libusb_device_handle*, int)> fn_detach_kernel_driver;
    std::function<int(libusb_device_handle*, uint8_t, unsigned char*, int)> fn_get_string_descriptor_ascii;
    std::function<int(libusb_device*, uint8_t, libusb_config_descriptor**)> fn_get_config_descriptor;
    std::function<int(libusb_device*, libusb_config_descriptor**)> fn_get_active_config_descriptor;
    std::function<void(libusb_config_descriptor*)> fn_free_config_descriptor;
    std::function<int(libusb_device_handle*, unsigned char, unsigned char*, int, int*, unsigned int)>
        fn_bulk_transfer;
    std::function<int(libusb_device_handle*, uint8_t, uint8_t, uint16_t, uint16_t, unsigned char*, uint16_t,
                      unsigned int)>
        fn_control_transfer;
    std::function<int(libusb_context*, int, int, int, int, int, libusb_hotplug_callback_fn, void*,
                      libusb_hotplug_callback_handle*)>
        fn_hotplug_register_callback;
    std::function<int(libusb_context*, timeval*)> fn_handle_events_timeout;
    std::function<int(libusb_context*, libusb_config_descriptor*, unsigned char*, int, int)>
        fn_parse_configuration;
};

} // namespace Corvane::USB
