#include "corvaneusblib/src/libusb_wrapper/Libusb.h"

#include "basictools/DynamicLibrary.h"
#include "basictools/Resources.h"
#include "logging/Log.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace Corvane::USB
{

namespace
{

// Anything at the path counts, whatever its type: the load decides whether it is usable.
bool SomethingAt(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    return st.type() != std::filesystem::file_type::not_found &&
           st.type() != std::filesystem::file_type::none;
}

std::string ProgramFolder()
{
    // Throws std::filesystem::filesystem_error when the program's path cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

template <class Sig> void Bind(DynamicLibrary& library, std::function<Sig>& callable, const char* name)
{
    if (void* address = library.GetFunction(name, true))
        callable = reinterpret_cast<Sig*>(address);
}

} // namespace

Libusb::Libusb() : ILibusb(LoadedLibrary), library(std::make_unique<DynamicLibrary>())
{
    Construct(ProgramFolder());
}

Libusb::Libusb(const std::string& programFolder)
    : ILibusb(LoadedLibrary), library(std::make_unique<DynamicLibrary>())
{
    Construct(programFolder);
}

Libusb::~Libusb() = default;

bool Libusb::IsLoaded() const
{
    return loaded;
}

void Libusb::Construct(const std::string& programFolder)
{
    const std::string subFolder;
    const std::string candidates[] = {
        programFolder + "/" + LibraryFileName,
        programFolder + "/" + "Shared" + "/" + subFolder + "/" + LibraryFileName,
    };
    std::string lib_path;
    for (const auto& candidate : candidates)
    {
        if (SomethingAt(candidate))
        {
            lib_path = candidate;
            break;
        }
    }
    if (lib_path.empty())
    {
        // A missing library must not stop the program: the caller falls back to no devices.
        try
        {
            lib_path = CSingleton<Resources>::getInstance()->GetDynamicLibraryPath(LibraryName);
        }
        catch (const std::exception& e)
        {
            WriteLog("shared_lib", ELogLevel::Warning, e.what());
        }
    }

    if (!lib_path.empty())
        WriteLog("shared_lib", ELogLevel::Debug, "Shared library ", LibraryName, " found at ", lib_path);
    else
        WriteLog("shared_lib", ELogLevel::Error, "Shared library ", LibraryName, " not found.");

    if (!SomethingAt(lib_path))
    {
        WriteLog("database", ELogLevel::Error, "Failed to find libusb dynamic library ", lib_path);
        return;
    }
    const bool load_lib_success = LoadLibusb(lib_path);
    if (!load_lib_success)
    {
        WriteLog("database", ELogLevel::Error, "Condition failed  => ",
                 "load_lib_success = LoadLibusb(lib_path)", "\n", "in file : ", "LibusbImpl", ":", 113, "\n",
                 "Failed to load libusb dynamic library from ", lib_path);
        return;
    }
    WriteLog("database", ELogLevel::Info, "Libusb dynamic library successfuly loaded.");
    BindEntryPoints();
}

bool Libusb::LoadLibusb(const std::string& lib_path)
{
    loaded = library->Load(lib_path.c_str(), false);
    return loaded;
}

void Libusb::BindEntryPoints()
{
    DynamicLibrary& lib = *library;
    Bind(lib, fn_init, "libusb_init");
    Bind(lib, fn_init_context, "libusb_init_context");
    Bind(lib, fn_exit, "libusb_exit");
    Bind(lib, fn_set_debug, "libusb_set_debug");
    Bind(lib, fn_get_device_list, "libusb_get_device_list");
    Bind(lib, fn_get_device_descriptor, "libusb_get_device_descriptor");
    Bind(lib, fn_free_device_list, "libusb_free_device_list");
    Bind(lib, fn_open, "libusb_open");
    Bind(lib, fn_close, "libusb_close");
    Bind(lib, fn_unref_device, "libusb_unref_device");
    Bind(lib, fn_get_port_number, "libusb_get_port_number");
    Bind(lib, fn_get_port_numbers, "libusb_get_port_numbers");
    Bind(lib, fn_get_device_address, "libusb_get_device_address");
    Bind(lib, fn_get_bus_number, "libusb_get_bus_number");
    Bind(lib, fn_get_port_path, "libusb_get_port_path");
    Bind(lib, fn_get_parent, "libusb_get_parent");
    Bind(lib, fn_set_configuration, "libusb_set_configuration");
    Bind(lib, fn_get_configuration, "libusb_get_configuration");
    Bind(lib, fn_detach_kernel_driver, "libusb_detach_kernel_driver");
    Bind(lib, fn_claim_interface, "libusb_claim_interface");
    Bind(lib, fn_release_interface, "libusb_release_interface");
    Bind(lib, fn_handle_events_timeout, "libusb_handle_events_timeout");
    Bind(lib, fn_get_config_descriptor, "libusb_get_config_descriptor");
    Bind(lib, fn_get_active_config_descriptor, "libusb_get_active_config_descriptor");
    Bind(lib, fn_free_config_descriptor, "libusb_free_config_descriptor");
    Bind(lib, fn_get_device_speed, "libusb_get_device_speed");
    Bind(lib, fn_bulk_transfer, "libusb_bulk_transfer");
    Bind(lib, fn_control_transfer, "libusb_control_transfer");
    Bind(lib, fn_get_string_descriptor_ascii, "libusb_get_string_descriptor_ascii");
    Bind(lib, fn_hotplug_register_callback, "libusb_hotplug_register_callback");
    Bind(lib, fn_parse_configuration, "parse_configuration");
}

int Libusb::parse_configuration(libusb_context* ctx, libusb_config_descriptor* config, uint8_t* buffer,
                                int size, int host_endian)
{
    return fn_parse_configuration(ctx, config, buffer, size, host_endian);
}

void Libusb::libusb_init(libusb_context** ctx)
{
    fn_init(ctx);
}

void Libusb::libusb_init_context(libusb_context** ctx, const libusb_init_option* options, int count)
{
    fn_init_context(ctx, options, count);
}

void Libusb::libusb_exit(libusb_context* ctx)
{
    fn_exit(ctx);
}

long Libusb::libusb_get_device_list(libusb_context* ctx, libusb_device*** list)
{
    return fn_get_device_list(ctx, list);
}

int Libusb::libusb_get_device_descriptor(libusb_device* dev, libusb_device_descriptor* desc)
{
    return fn_get_device_descriptor(dev, desc);
}

void Libusb::libusb_free_device_list(libusb_device** list, int unref)
{
    fn_free_device_list(list, unref);
}

int Libusb::libusb_open(libusb_device* dev, libusb_device_handle** handle)
{
    return fn_open(dev, handle);
}

void Libusb::libusb_close(libusb_device_handle* handle)
{
    fn_close(handle);
}

int Libusb::libusb_get_string_descriptor_ascii(libusb_device_handle* handle, uint8_t index, uint8_t* data,
                                               int length)
{
    return fn_get_string_descriptor_ascii(handle, index, data, length);
}

int Libusb::libusb_hotplug_register_callback(libusb_context* ctx, libusb_hotplug_event events, int flags,
                                             int vendor_id, int product_id, int device_class,
                                             libusb_hotplug_callback_fn callback, void* user_data,
                                             libusb_hotplug_callback_handle* handle)
{
    return fn_hotplug_register_callback(ctx, events, flags, vendor_id, product_id, device_class, callback,
                                        user_data, handle);
}

int Libusb::libusb_handle_events_timeout(libusb_context* ctx, timeval* tv)
{
    return fn_handle_events_timeout(ctx, tv);
}

void Libusb::libusb_unref_device(libusb_device* dev)
{
    fn_unref_device(dev);
}

int Libusb::libusb_bulk_transfer(libusb_device_handle* handle, uint8_t endpoint, uint8_t* data, int length,
                                 int* transferred, unsigned int timeout)
{
    return fn_bulk_transfer(handle, endpoint, data, length, transferred, timeout);
}

int Libusb::libusb_control_transfer(libusb_device_handle* handle, uint8_t bmRequestType, uint8_t bRequest,
                                    uint16_t wValue, uint16_t wIndex, uint8_t* data, uint16_t wLength,
                                    unsigned int timeout)
{
    return fn_control_transfer(handle, bmRequestType, bRequest, wValue, wIndex, data, wLength, timeout);
}

int Libusb::libusb_claim_interface(libusb_device_handle* handle, int interface)
{
    return fn_claim_interface(handle, interface);
}

int Libusb::libusb_release_interface(libusb_device_handle* handle, int interface)
{
    return fn_release_interface(handle, interface);
}

uint8_t Libusb::libusb_get_port_number(libusb_device* dev)
{
    return fn_get_port_number(dev);
}

libusb_device* Libusb::libusb_get_parent(libusb_device* dev)
{
    return fn_get_parent(dev);
}

int Libusb::libusb_get_active_config_descriptor(libusb_device* dev, libusb_config_descriptor** config)
{
    return fn_get_active_config_descriptor(dev, config);
}

int Libusb::libusb_get_config_descriptor(libusb_device* dev, uint8_t index, libusb_config_descriptor** config)
{
    return fn_get_config_descriptor(dev, index, config);
}

void Libusb::libusb_free_config_descriptor(libusb_config_descriptor* config)
{
    fn_free_config_descriptor(config);
}

int Libusb::libusb_set_configuration(libusb_device_handle* handle, int configuration)
{
    return fn_set_configuration(handle, configuration);
}

int Libusb::libusb_get_configuration(libusb_device_handle* handle, int* configuration)
{
    return fn_get_configuration(handle, configuration);
}

int Libusb::libusb_detach_kernel_driver(libusb_device_handle* handle, int interface)
{
    return fn_detach_kernel_driver(handle, interface);
}

void Libusb::libusb_set_debug(libusb_context* ctx, int level)
{
    fn_set_debug(ctx, level);
}

int Libusb::libusb_get_string_descriptor(libusb_device_handle* handle, uint8_t index, uint16_t langid,
                                         uint8_t* data, int length)
{
    constexpr uint8_t kDeviceToHost = 0x80;
    constexpr uint8_t kGetDescriptor = 6;
    constexpr uint16_t kStringDescriptor = 0x0300;
    constexpr unsigned int kTimeoutMs = 1000;
    return libusb_control_transfer(handle, kDeviceToHost, kGetDescriptor,
                                   static_cast<uint16_t>(kStringDescriptor | index), langid, data,
                                   static_cast<uint16_t>(length), kTimeoutMs);
}

int Libusb::libusb_get_device_speed(libusb_device* dev)
{
    return fn_get_device_speed(dev);
}

int Libusb::libusb_get_port_numbers(libusb_device* dev, uint8_t* ports, int length)
{
    return fn_get_port_numbers(dev, ports, length);
}

int Libusb::libusb_get_port_path(libusb_context* ctx, libusb_device* dev, uint8_t* path, uint8_t length)
{
    return fn_get_port_path(ctx, dev, path, length);
}

uint8_t Libusb::libusb_get_device_address(libusb_device* dev)
{
    return fn_get_device_address(dev);
}

uint8_t Libusb::libusb_get_bus_number(libusb_device* dev)
{
    return fn_get_bus_number(dev);
}

} // namespace Corvane::USB
