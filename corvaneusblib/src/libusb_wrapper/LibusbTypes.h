#pragma once
// The libusb 1.0 types that cross the run-time binding, declared here with libusb's
// binary layout so that no libusb header is needed to build the product.

#include <cstdint>
#include <sys/time.h>

// Opaque libusb objects: only pointers to them cross the binding.
struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace Corvane::USB
{

using libusb_context = ::libusb_context;
using libusb_device = ::libusb_device;
using libusb_device_handle = ::libusb_device_handle;

// libusb result codes the binding's users look at.
enum LibusbResult : int
{
    LibusbSuccess = 0,
    LibusbErrorIo = -1,
    LibusbErrorInvalidParam = -2,
    LibusbErrorAccess = -3,
    LibusbErrorNoDevice = -4,
    LibusbErrorNotFound = -5,
    LibusbErrorBusy = -6,
    LibusbErrorTimeout = -7,
    LibusbErrorOverflow = -8,
    LibusbErrorPipe = -9,
    LibusbErrorInterrupted = -10,
    LibusbErrorNoMem = -11,
    LibusbErrorNotSupported = -12,
    LibusbErrorOther = -99,
};

enum libusb_hotplug_event : int
{
    HotplugDeviceArrived = 1,
    HotplugDeviceLeft = 2,
};

using libusb_hotplug_callback_handle = int;
using libusb_hotplug_callback_fn = int (*)(libusb_context* ctx, libusb_device* device,
                                           libusb_hotplug_event event, void* user_data);

struct libusb_device_descriptor
{
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint16_t bcdUSB;
    uint8_t bDeviceClass;
    uint8_t bDeviceSubClass;
    uint8_t bDeviceProtocol;
    uint8_t bMaxPacketSize0;
    uint16_t idVendor;
    uint16_t idProduct;
    uint16_t bcdDevice;
    uint8_t iManufacturer;
    uint8_t iProduct;
    uint8_t iSerialNumber;
    uint8_t bNumConfigurations;
};

struct libusb_endpoint_descriptor
{
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint8_t bEndpointAddress;
    uint8_t bmAttributes;
    uint16_t wMaxPacketSize;
    uint8_t bInterval;
    uint8_t bRefresh;
    uint8_t bSynchAddress;
    const unsigned char* extra;
    int extra_length;
};

struct libusb_interface_descriptor
{
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint8_t bInterfaceNumber;
    uint8_t bAlternateSetting;
    uint8_t bNumEndpoints;
    uint8_t bInterfaceClass;
    uint8_t bInterfaceSubClass;
    uint8_t bInterfaceProtocol;
    uint8_t iInterface;
    const libusb_endpoint_descriptor* endpoint;
    const unsigned char* extra;
    int extra_length;
};

struct libusb_interface
{
    const libusb_interface_descriptor* altsetting;
    int num_altsetting;
};

struct libusb_config_descriptor
{
    uint8_t bLength;
    uint8_t bDescriptorType;
    uint16_t wTotalLength;
    uint8_t bNumInterfaces;
    uint8_t bConfigurationValue;
    uint8_t iConfiguration;
    uint8_t bmAttributes;
    uint8_t MaxPower;
    const libusb_interface* interface;
    const unsigned char* extra;
    int extra_length;
};

struct libusb_init_option
{
    int option;
    union
    {
        int ival;
        void (*log_cbval)(libusb_context*, int, const char*);
    } value;
};

} // namespace Corvane::USB
