#pragma once

#include "corvaneusblib/src/AnswerGate.h"
#include "corvaneusblib/src/DeviceRecord.h"
#include "corvaneusblib/src/IUsbGenericIface.h"

#include <memory>

namespace Corvane::USB
{

// The generic USB interface over the process-wide libusb binding. All interface objects of a
// device work on its shared DeviceRecord, so one of them opening the device opens it for all.
// After Close the object is unbound from its device and is replaced by its owner.
class LibusbInterface : public IUsbGenericIface
{
public:
    // record may be null: the object then keeps a record of its own.
    LibusbInterface(DeviceRecord* record, libusb_device* device);
    ~LibusbInterface() override;

    DeviceStatus Open() override;
    DeviceStatus Close() override;
    DeviceStatus ClaimInterface(uint8_t configIndex, uint8_t interfaceNumber, uint8_t& firstEndpoint,
                                uint8_t& secondEndpoint) override;
    DeviceStatus ReleaseInterface(uint8_t interfaceNumber) override;
    DeviceStatus GetDeviceDescriptor(libusb_device_descriptor& descriptor) override;
    DeviceStatus GetDeviceStrings(std::string& manufacturer, std::string& product,
                                  std::string& serial) override;
    DeviceStatus GetConfigDescriptor(ConfigDescriptor& config) override;
    DeviceStatus GetStringDescriptor(std::string& text, uint8_t index, uint16_t langId) override;
    DeviceStatus OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                        uint16_t length, uint8_t* data, int32_t& transferred,
                                        uint32_t timeout) override;
    DeviceStatus OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                        uint16_t length, std::vector<uint8_t>& data, int32_t& transferred,
                                        uint32_t timeout) override;
    DeviceStatus SetConfiguration(uint8_t configurationValue) override;
    DeviceStatus ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                                 uint8_t* data, uint16_t length, int32_t& transferred,
                                 uint32_t timeout) override;
    DeviceStatus BulkTransfer(uint8_t endpoint, uint8_t* data, int32_t length, int32_t& transferred,
                              uint32_t timeout) override;
    DeviceStatus GetRawDeviceDescriptor(libusb_device_descriptor& descriptor) override;
    DeviceStatus GetRawActiveConfigDescriptor(libusb_config_descriptor*& config) override;
    DeviceStatus GetRawConfigDescriptor(uint8_t configIndex, libusb_config_descriptor*& config) override;
    DeviceStatus GetRawStringDescriptor(uint8_t index, uint16_t langId, uint8_t* data, int32_t length,
                                        int32_t& transferred) override;
    DeviceStatus GetAlternateSetting(uint8_t interfaceNumber, uint8_t& alternateSetting,
                                     uint32_t timeout) override;
    NativeDeviceRef GetNativeDevice() override;
    DeviceStatus FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode) override;
    DeviceStatus RequestDfuMode(uint16_t interfaceNumber) override;
    bool IsHighSpeed() override;

    DeviceRecord* GetRecord() const { return record; }
    // Forgets the device without closing the shared handle: the object's successor keeps using it.
    void Unbind();

private:
    std::unique_ptr<DeviceRecord> ownRecord;
    DeviceRecord* record;
    // Guarded by the record's handle lock.
    libusb_device* device;
    // Whether the device answers; every control transfer passes it.
    AnswerGate answers;
};

// UTF-16 little-endian code units to UTF-8; broken surrogates become U+FFFD.
std::string Utf16LeToUtf8(const uint8_t* bytes, size_t unitCount);

} // namespace Corvane::USB
