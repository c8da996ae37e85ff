#include "corvaneusblib/src/LibusbInterface.h"

#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "logging/Log.h"

#include <algorithm>

namespace Corvane::USB
{

namespace
{

constexpr uint16_t kEnglishUs = 0x0409;
constexpr uint8_t kGetInterfaceType = 0x81;
constexpr uint8_t kGetInterface = 10;
constexpr uint8_t kDfuClass = 0xFE;
constexpr uint8_t kDfuSubClass = 1;
constexpr uint8_t kClassToInterface = 0x21;
constexpr uint8_t kRequestDfuMode = 0xF2;
constexpr int kHighSpeed = 3;
constexpr size_t kStringBufferSize = 255;

void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Utf16LeToUtf8(const uint8_t* bytes, size_t unitCount)
{
    constexpr uint32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(unitCount);
    for (size_t i = 0; i < unitCount; ++i)
    {
        const uint32_t unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < unitCount)
        {
            const uint32_t next = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (next >= 0xDC00 && next <= 0xDFFF)
            {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner comes from a broken device: mark it, go on.
        AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : unit);
    }
    return out;
}

LibusbInterface::LibusbInterface(DeviceRecord* deviceRecord, libusb_device* device)
    : ownRecord(deviceRecord == nullptr ? std::make_unique<DeviceRecord>() : nullptr),
      record(deviceRecord == nullptr ? ownRecord.get() : deviceRecord), device(device)
{
}

LibusbInterface::~LibusbInterface()
{
    bool bound = false;
    {
        auto lock = record->LockHandleShared();
        bound = device != nullptr;
    }
    if (bound)
        Close();
}

void LibusbInterface::Unbind()
{
    auto lock = record->LockHandleExclusive();
    device = nullptr;
}

DeviceStatus LibusbInterface::Open()
{
    {
        // Already open, as nearly always: a shared look, so that a transfer under way (holding the
        // lock shared until its time-out) holds up no other transfer here.
        auto lock = record->LockHandleShared();
        if (device == nullptr)
            return InvalidDevice;
        if (record->handle != nullptr)
            return Success;
    }
    {
        auto lock = record->LockHandleExclusive();
        if (device == nullptr)
            return InvalidDevice;
        if (record->handle != nullptr)
            return Success;
        libusb_device_handle* handle = nullptr;
        const int result = LibusbWrapper::GetLibusb()->libusb_open(device, &handle);
        if (result != 0)
        {
            const DeviceStatus status = DeviceStatusFromLibusb(result);
            WriteLog("usb", ELogLevel::Error, "Failed to open device with uid=", record->GetIdentifier(), "(",
                     GetStatusString(status), ")");
            return status;
        }
        record->handle = handle;
    }
    WriteLog("usb", ELogLevel::Info, "Successfuly opened device with uid=", record->GetIdentifier());

    libusb_device_descriptor descriptor{};
    if (GetRawDeviceDescriptor(descriptor) != Success)
        return Success;
    WriteLog("usb", ELogLevel::Info, "Get device descriptor: VID=", descriptor.idVendor,
             ", PID=", descriptor.idProduct);

    std::string text;
    if (descriptor.iManufacturer != 0)
    {
        GetStringDescriptor(text, descriptor.iManufacturer, kEnglishUs);
        record->SetManufacturer(text);
    }
    if (descriptor.iProduct != 0)
    {
        GetStringDescriptor(text, descriptor.iProduct, kEnglishUs);
        record->SetProduct(text);
    }
    if (descriptor.iSerialNumber != 0)
    {
        GetStringDescriptor(text, descriptor.iSerialNumber, kEnglishUs);
        record->SetSerial(text);
    }
    return Success;
}

DeviceStatus LibusbInterface::Close()
{
    auto lock = record->LockHandleExclusive();
    if (record->handle == nullptr)
        return Success;
    WriteLog("usb", ELogLevel::Info, "Close device: ", record->GetIdentifier().uid);
    LibusbWrapper::GetLibusb()->libusb_close(record->handle);
    record->handle = nullptr;
    device = nullptr;
    return Success;
}

DeviceStatus LibusbInterface::ClaimInterface(uint8_t configIndex, uint8_t interfaceNumber,
                                             uint8_t& firstEndpoint, uint8_t& secondEndpoint)
{
    auto usb = LibusbWrapper::GetLibusb();
    {
        auto lock = record->LockHandleShared();
        if (record->handle == nullptr)
            return InvalidDevice;
        int result = usb->libusb_claim_interface(record->handle, interfaceNumber);
        if (result != 0)
        {
            result = usb->libusb_detach_kernel_driver(record->handle, interfaceNumber);
            if (result != 0)
            {
                lock.unlock();
                WriteLog("usb", ELogLevel::Info, "Unable to detach kernel driver");
                Close();
                return DeviceStatusFromLibusb(result);
            }
            result = usb->libusb_claim_interface(record->handle, interfaceNumber);
            if (result != 0)
            {
                lock.unlock();
                WriteLog("usb", ELogLevel::Info, "Cannot claim interface:");
                Close();
                return DeviceStatusFromLibusb(result);
            }
        }
    }

    libusb_config_descriptor* config = nullptr;
    const DeviceStatus status = GetRawConfigDescriptor(configIndex, config);
    if (status != Success)
        return status;
    if (config == nullptr)
        return Success;
    // The interface number is taken as a position; a device that reports fewer interfaces
    // or alternate settings than that leaves the endpoints untouched.
    if (config->interface != nullptr && interfaceNumber < config->bNumInterfaces)
    {
        const libusb_interface& entry = config->interface[interfaceNumber];
        if (entry.altsetting != nullptr && entry.num_altsetting > 0)
        {
            const libusb_interface_descriptor& alt = entry.altsetting[0];
            if (alt.bNumEndpoints >= 2 && alt.endpoint != nullptr)
            {
                firstEndpoint = alt.endpoint[0].bEndpointAddress;
                secondEndpoint = alt.endpoint[1].bEndpointAddress;
            }
        }
    }
    usb->libusb_free_config_descriptor(config);
    return Success;
}

DeviceStatus LibusbInterface::ReleaseInterface(uint8_t interfaceNumber)
{
    auto lock = record->LockHandleShared();
    if (record->handle == nullptr)
        return InvalidDevice;
    return DeviceStatusFromLibusb(
        LibusbWrapper::GetLibusb()->libusb_release_interface(record->handle, interfaceNumber));
}

DeviceStatus LibusbInterface::GetDeviceDescriptor(libusb_device_descriptor& descriptor)
{
    return GetRawDeviceDescriptor(descriptor);
}

DeviceStatus LibusbInterface::GetDeviceStrings(std::string& manufacturer, std::string& product,
                                               std::string& serial)
{
    manufacturer = record->GetManufacturer();
    product = record->GetProduct();
    serial = record->GetIdentifier().serial;
    return Success;
}

DeviceStatus LibusbInterface::GetConfigDescriptor(ConfigDescriptor& config)
{
    libusb_config_descriptor* raw = nullptr;
    const DeviceStatus status = GetRawActiveConfigDescriptor(raw);
    if (status != Success)
    {
        if (raw != nullptr)
            LibusbWrapper::GetLibusb()->libusb_free_config_descriptor(raw);
        return status;
    }
    if (raw == nullptr)
        return Success;
    config = ConfigDescriptor(*raw);
    LibusbWrapper::GetLibusb()->libusb_free_config_descriptor(raw);
    return Success;
}

DeviceStatus LibusbInterface::GetStringDescriptor(std::string& text, uint8_t index, uint16_t langId)
{
    text.clear();
    DeviceStatus status = Open();
    if (status != Success)
        return status;
    uint8_t buffer[kStringBufferSize] = {};
    int32_t count = 0;
    status = GetRawStringDescriptor(index, langId, buffer, static_cast<int32_t>(sizeof(buffer)), count);
    if (status != Success)
        return status;
    // The count comes from the device: never trust it beyond the buffer it was read into.
    if (count < 2 || static_cast<size_t>(count) > sizeof(buffer) || count != buffer[0])
        return BadDeviceResponse;
    text = Utf16LeToUtf8(buffer + 2, static_cast<size_t>(count - 2) / 2);
    WriteLog("usb", ELogLevel::Info, "Get string descriptor ", static_cast<unsigned>(index), ": ", text);
    return Success;
}

DeviceStatus LibusbInterface::OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                                     uint16_t index, uint16_t length, uint8_t* data,
                                                     int32_t& transferred, uint32_t timeout)
{
    const DeviceStatus status = Open();
    if (status != Success)
        return status;
    return ControlTransfer(requestType, request, value, index, data, length, transferred, timeout);
}

DeviceStatus LibusbInterface::OpenAndControlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                                     uint16_t index, uint16_t length,
                                                     std::vector<uint8_t>& data, int32_t& transferred,
                                                     uint32_t timeout)
{
    // The transfer may write length bytes: the vector must hold them.
    if (data.size() < length)
        data.resize(length);
    return OpenAndControlTransfer(requestType, request, value, index, length, data.data(), transferred,
                                  timeout);
}

DeviceStatus LibusbInterface::SetConfiguration(uint8_t configurationValue)
{
    auto lock = record->LockHandleShared();
    if (record->handle == nullptr)
        return GenericFailure;
    return DeviceStatusFromLibusb(
        LibusbWrapper::GetLibusb()->libusb_set_configuration(record->handle, configurationValue));
}

DeviceStatus LibusbInterface::ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value,
                                              uint16_t index, uint8_t* data, uint16_t length,
                                              int32_t& transferred, uint32_t timeout)
{
    auto lock = record->LockHandleShared();
    if (record->handle == nullptr)
        return GenericFailure;
    const AnswerGate::Pass pass = answers.Enter();
    if (pass == AnswerGate::Pass::Refused)
    {
        AnswerGate::NoteOnThisThread(AnswerGate::Outcome::TimedOut);
        return Timeout;
    }
    const int result = LibusbWrapper::GetLibusb()->libusb_control_transfer(
        record->handle, requestType, request, value, index, data, length, timeout);
    answers.Leave(pass, result >= 0                    ? AnswerGate::Outcome::Answered
                        : result == LibusbErrorTimeout ? AnswerGate::Outcome::TimedOut
                                                       : AnswerGate::Outcome::Failed);
    if (result < 0)
        return DeviceStatusFromLibusb(result);
    transferred = result;
    return Success;
}

DeviceStatus LibusbInterface::BulkTransfer(uint8_t endpoint, uint8_t* data, int32_t length,
                                           int32_t& transferred, uint32_t timeout)
{
    auto lock = record->LockHandleShared();
    if (record->handle == nullptr)
        return GenericFailure;
    const int result = LibusbWrapper::GetLibusb()->libusb_bulk_transfer(record->handle, endpoint, data,
                                                                        length, &transferred, timeout);
    if (result < 0)
        return DeviceStatusFromLibusb(result);
    return Success;
}

DeviceStatus LibusbInterface::GetRawDeviceDescriptor(libusb_device_descriptor& descriptor)
{
    auto lock = record->LockHandleShared();
    if (device == nullptr)
        return InvalidDevice;
    return DeviceStatusFromLibusb(
        LibusbWrapper::GetLibusb()->libusb_get_device_descriptor(device, &descriptor));
}

DeviceStatus LibusbInterface::GetRawActiveConfigDescriptor(libusb_config_descriptor*& config)
{
    auto usb = LibusbWrapper::GetLibusb();
    auto lock = record->LockHandleShared();
    if (device == nullptr)
        return InvalidDevice;
    int result = usb->libusb_get_active_config_descriptor(device, &config);
    if (result != LibusbErrorNotFound)
        return DeviceStatusFromLibusb(result);
    // An unconfigured device: put it in its first configuration and fetch that one.
    if (record->handle == nullptr)
        return GenericFailure;
    usb->libusb_set_configuration(record->handle, 1);
    int value = 0;
    result = usb->libusb_get_configuration(record->handle, &value);
    if (result != 0)
        return DeviceStatusFromLibusb(result);
    libusb_device_descriptor descriptor{};
    result = usb->libusb_get_device_descriptor(device, &descriptor);
    if (result != 0)
        return DeviceStatusFromLibusb(result);
    result = LibusbErrorNotFound;
    for (uint8_t i = 0; i < descriptor.bNumConfigurations; ++i)
    {
        libusb_config_descriptor* candidate = nullptr;
        result = usb->libusb_get_config_descriptor(device, i, &candidate);
        if (result != 0)
            break;
        if (candidate != nullptr && candidate->bConfigurationValue == value)
        {
            config = candidate;
            return Success;
        }
        if (candidate != nullptr)
            usb->libusb_free_config_descriptor(candidate);
        result = LibusbErrorNotFound;
    }
    return DeviceStatusFromLibusb(result);
}

DeviceStatus LibusbInterface::GetRawConfigDescriptor(uint8_t configIndex, libusb_config_descriptor*& config)
{
    auto lock = record->LockHandleShared();
    if (device == nullptr)
        return InvalidDevice;
    return DeviceStatusFromLibusb(
        LibusbWrapper::GetLibusb()->libusb_get_config_descriptor(device, configIndex, &config));
}

DeviceStatus LibusbInterface::GetRawStringDescriptor(uint8_t index, uint16_t langId, uint8_t* data,
                                                     int32_t length, int32_t& transferred)
{
    auto lock = record->LockHandleShared();
    if (record->handle == nullptr)
        return InvalidDevice;
    const int result = LibusbWrapper::GetLibusb()->libusb_get_string_descriptor(
        record->handle, index, langId, data, std::clamp(length, 0, 0xFFFF));
    if (result < 0)
        return DeviceStatusFromLibusb(result);
    transferred = result;
    return Success;
}

DeviceStatus LibusbInterface::GetAlternateSetting(uint8_t interfaceNumber, uint8_t& alternateSetting,
                                                  uint32_t timeout)
{
    int32_t transferred = 0;
    const DeviceStatus status = OpenAndControlTransfer(kGetInterfaceType, kGetInterface, 0, interfaceNumber,
                                                       1, &alternateSetting, transferred, timeout);
    if (status != Success)
        return status;
    return transferred == 1 ? Success : BadDeviceResponse;
}

NativeDeviceRef LibusbInterface::GetNativeDevice()
{
    auto lock = record->LockHandleShared();
    NativeDeviceRef ref;
    ref.device = device;
    return ref;
}

DeviceStatus LibusbInterface::FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode)
{
    libusb_device_descriptor descriptor{};
    DeviceStatus status = GetDeviceDescriptor(descriptor);
    if (status != Success)
        return status;
    libusb_config_descriptor* config = nullptr;
    GetRawActiveConfigDescriptor(config);
    if (config == nullptr)
    {
        interfaceNumber = 0;
        return IoError;
    }
    status = IoError;
    if (config->interface != nullptr)
    {
        for (uint8_t i = 0; i < config->bNumInterfaces; ++i)
        {
            const libusb_interface& entry = config->interface[i];
            if (entry.altsetting == nullptr || entry.num_altsetting < 1)
                continue;
            const libusb_interface_descriptor& alt = entry.altsetting[0];
            if (alt.bInterfaceClass == kDfuClass && alt.bInterfaceSubClass == kDfuSubClass)
            {
                interfaceNumber = i;
                inDfuMode = config->bNumInterfaces == 1 ||
                            (config->bNumInterfaces == 2 &&
                             (descriptor.idProduct == 1538 || descriptor.idProduct == 1541));
                status = Success;
                break;
            }
        }
    }
    LibusbWrapper::GetLibusb()->libusb_free_config_descriptor(config);
    return status;
}

DeviceStatus LibusbInterface::RequestDfuMode(uint16_t interfaceNumber)
{
    int32_t transferred = 0;
    return ControlTransfer(kClassToInterface, kRequestDfuMode, 0, interfaceNumber, nullptr, 0, transferred,
                           0);
}

bool LibusbInterface::IsHighSpeed()
{
    libusb_device* current = nullptr;
    {
        auto lock = record->LockHandleShared();
        current = device;
    }
    if (current == nullptr)
        return false;
    return LibusbWrapper::GetLibusb()->libusb_get_device_speed(current) == kHighSpeed;
}

} // namespace Corvane::USB
