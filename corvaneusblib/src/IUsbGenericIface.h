#pragma once

#include "corvaneusblib/src/ConfigDescriptor.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/NativeDeviceRef.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::USB
{

// Generic access to one USB device: open and close, interfaces, descriptors and strings,
// control and bulk transfers, and the DFU requests that need no interface object.
// Calls answer a DeviceStatus and do not throw. Time-outs are in ms, 0 meaning no limit.
class IUsbGenericIface
{
public:
    virtual ~IUsbGenericIface() = default;

    virtual DeviceStatus Open() = 0;
    virtual DeviceStatus Close() = 0;
    virtual DeviceStatus ClaimInterface(uint8_t configIndex, uint8_t interfaceNumber, uint8_t& firstEndpoint,
                                        uint8_t& secondEndpoint) = 0;
    virtual DeviceStatus ReleaseInterface(uint8_t interfaceNumber) = 0;
    virtual DeviceStatus GetDeviceDescriptor(libusb_device_descriptor& descriptor) = 0;
    virtual DeviceStatus GetDeviceStrings(std::string& manufacturer, std::string& product,
                                          std::string& serial) = 0;
    virtual DeviceStatus GetConfigDescriptor(ConfigDescriptor& config) = 0;
    virtual DeviceStatus GetStringDescriptor(std::string& text, uint8_t index, uint16_t langId) = 0;
    virtual DeviceStatus OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                                uint16_t index, uint16_t length, uint8_t* data,
                                                int32_t& transferred, uint32_t timeout) = 0;
    virtual DeviceStatus OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                                uint16_t index, uint16_t length, std::vector<uint8_t>& data,
                                                int32_t& transferred, uint32_t timeout) = 0;
    virtual DeviceStatus SetConfiguration(uint8_t configurationValue) = 0;
    virtual DeviceStatus ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                         uint8_t* data, uint16_t length, int32_t& transferred,
                                         uint32_t timeout) = 0;
    virtual DeviceStatus BulkTransfer(uint8_t endpoint, uint8_t* data, int32_t length, int32_t& transferred,
                                      uint32_t timeout) = 0;
    virtual DeviceStatus GetRawDeviceDescriptor(libusb_device_descriptor& descriptor) = 0;
    // The caller releases a configuration it receives with libusb_free_config_descriptor.
    virtual DeviceStatus GetRawActiveConfigDescriptor(libusb_config_descriptor*& config) = 0;
    virtual DeviceStatus GetRawConfigDescriptor(uint8_t configIndex, libusb_config_descriptor*& config) = 0;
    virtual DeviceStatus GetRawStringDescriptor(uint8_t index, uint16_t langId, uint8_t* data, int32_t length,
                                                int32_t& transferred) = 0;
    virtual DeviceStatus GetAlternateSetting(uint8_t interfaceNumber, uint8_t& alternateSetting,
                                             uint32_t timeout) = 0;
    virtual NativeDeviceRef GetNativeDevice() = 0;
    virtual DeviceStatus FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode) = 0;
    virtual DeviceStatus RequestDfuMode(uint16_t interfaceNumber) = 0;
    virtual bool IsHighSpeed() = 0;

    // The fixed text of a status, for log lines.
    static const char* GetStatusString(DeviceStatus status) { return DeviceStatusText(status); }
};

} // namespace Corvane::USB
