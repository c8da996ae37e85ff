#include "corvaneusblib/src/CoreAudioInterface.h"

#include "corvaneusblib/src/UsbAudioDeviceClock.h"
#include "logging/Log.h"
#include "platform/coreaudio/AudioObjectBackend.h"
#include "platform/coreaudio/UsbClockAudioDevice.h"

#include <cstdio>
#include <regex>
#include <sstream>
#include <vector>

namespace Corvane::USB
{

using namespace Corvane::Platform;

namespace
{

void PrintBackendError(PlatformStatus status)
{
    const std::string line = "__coreaudio_backend error: " + PlatformStatusText(status) + "\n";
    std::fputs(line.c_str(), stderr);
}

AudioObjectPropertyAddress Address(uint32_t selector, uint32_t scope = ScopeGlobal)
{
    return AudioObjectPropertyAddress{selector, scope, ElementMain};
}

std::string ReadText(AudioObjectBackend& backend, AudioObjectID object, uint32_t selector)
{
    const auto address = Address(selector);
    if (!backend.HasProperty(object, address))
        return {};
    uint32_t size = 0;
    if (backend.GetPropertyDataSize(object, address, size) != StatusOk || size == 0)
        return {};
    std::string text(size, '\0');
    if (backend.GetPropertyData(object, address, size, text.data()) != StatusOk)
        return {};
    text.resize(std::min<size_t>(size, text.size()));
    if (auto end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// A list of 32-bit values; empty on any failure.
std::vector<uint32_t> ReadIdList(AudioObjectBackend& backend, AudioObjectID object, uint32_t selector)
{
    const auto address = Address(selector);
    if (!backend.HasProperty(object, address))
        return {};
    uint32_t size = 0;
    if (backend.GetPropertyDataSize(object, address, size) != StatusOk || size < sizeof(uint32_t))
        return {};
    std::vector<uint32_t> ids(size / sizeof(uint32_t));
    size = static_cast<uint32_t>(ids.size() * sizeof(uint32_t));
    if (backend.GetPropertyData(object, address, size, ids.data()) != StatusOk)
        return {};
    ids.resize(std::min<size_t>(ids.size(), size / sizeof(uint32_t)));
    return ids;
}

bool ReadWord(AudioObjectBackend& backend, AudioObjectID object, uint32_t selector, uint32_t& value)
{
    const auto address = Address(selector);
    if (!backend.HasProperty(object, address))
        return false;
    uint32_t size = 0;
    if (backend.GetPropertyDataSize(object, address, size) != StatusOk || size != sizeof(value))
        return false;
    return backend.GetPropertyData(object, address, size, &value) == StatusOk;
}

int32_t HexField(const std::string& text)
{
    std::istringstream in(text);
    int32_t value = 0;
    in >> std::hex >> value;
    return in.fail() ? 0 : value;
}

} // namespace

CoreAudioInterface::CoreAudioInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record,
                                       uint32_t pollPeriodMs, std::shared_ptr<AudioObjectBackend> backend)
    : LibusbAudioInterface(descriptor, record, pollPeriodMs), backend(std::move(backend))
{
    if (!this->backend)
        this->backend = std::make_shared<UsbClockAudioDevice>(std::make_unique<UsbAudioDeviceClock>(*this));
}

CoreAudioInterface::~CoreAudioInterface()
{
    EndPolling();
}

DeviceStatus CoreAudioInterface::Open(const NativeDeviceRef& ref)
{
    const DeviceStatus status = LibusbAudioInterface::Open(ref);
    FindPlatformDevice();
    return status;
}

void CoreAudioInterface::Close()
{
    LibusbAudioInterface::Close();
    std::lock_guard lock(platformMutex);
    platformDevice.reset();
}

bool CoreAudioInterface::HasPlatformDevice()
{
    std::lock_guard lock(platformMutex);
    return platformDevice != nullptr;
}

void CoreAudioInterface::FindPlatformDevice()
{
    std::lock_guard lock(platformMutex);
    FindPlatformDeviceLocked();
}

bool CoreAudioInterface::PlatformDevice(AudioObjectID& id)
{
    std::lock_guard lock(platformMutex);
    if (!platformDevice)
        FindPlatformDeviceLocked();
    if (!platformDevice)
        return false;
    id = platformDevice->id;
    return true;
}

void CoreAudioInterface::FindPlatformDeviceLocked()
{
    const UniqueDeviceIdentifier identifier =
        deviceRecord != nullptr ? deviceRecord->GetIdentifier() : UniqueDeviceIdentifier();

    std::vector<AudioObjectID> devices;
    const auto devicesAddress = Address(kAudioHardwarePropertyDevices);
    uint32_t size = 0;
    PlatformStatus status = backend->GetPropertyDataSize(kAudioObjectSystemObject, devicesAddress, size);
    if (status != StatusOk)
    {
        PrintBackendError(status);
    }
    else if (size >= sizeof(AudioObjectID))
    {
        devices.resize(size / sizeof(AudioObjectID));
        size = static_cast<uint32_t>(devices.size() * sizeof(AudioObjectID));
        status = backend->GetPropertyData(kAudioObjectSystemObject, devicesAddress, size, devices.data());
        if (status != StatusOk)
        {
            PrintBackendError(status);
            devices.clear();
        }
        else
        {
            devices.resize(std::min<size_t>(devices.size(), size / sizeof(AudioObjectID)));
        }
    }

    std::vector<AudioObjectID> candidates;
    const auto configurationAddress = Address(kAudioDevicePropertyStreamConfiguration, ScopeInput);
    for (AudioObjectID device : devices)
    {
        uint32_t configSize = 0;
        status = backend->GetPropertyDataSize(device, configurationAddress, configSize);
        if (status != StatusOk)
        {
            PrintBackendError(status);
            continue;
        }
        if (configSize != sizeof(AudioBufferList))
            continue;
        AudioBufferList list;
        status = backend->GetPropertyData(device, configurationAddress, configSize, &list);
        if (status != StatusOk)
        {
            PrintBackendError(status);
            continue;
        }
        if (list.mNumberBuffers == 1)
            candidates.push_back(device);
    }

    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    {
        const CoreAudioDeviceInfo info =
            ParseDeviceUids(ReadText(*backend, *it, kAudioDevicePropertyDeviceUID),
                            ReadText(*backend, *it, kAudioDevicePropertyModelUID));
        if (info.VendorId != CorvaneVendorId)
            continue;
        WriteLog("usb", ELogLevel::Info, "Corvane CoreAudio device UniqueId ", info.mUniqueId);
        const bool sameModel = info.VendorId == identifier.vid && info.ProductId == identifier.pid;
        const bool sameUnit = (!identifier.serial.empty() && identifier.serial == info.mUniqueId) ||
                              (!identifier.locationId.empty() && identifier.locationId == info.mUniqueId);
        if (sameModel && sameUnit)
        {
            WriteLog("usb", ELogLevel::Info, "CoreAudio device found for ", identifier.ToString());
            platformDevice = std::make_unique<CoreAudioDevice>(CoreAudioDevice{*it});
            ParseDeviceUids(ReadText(*backend, *it, kAudioDevicePropertyDeviceUID),
                            ReadText(*backend, *it, kAudioDevicePropertyModelUID));
            return;
        }
    }
    WriteLog("usb", ELogLevel::Warning, "CoreAudio device not found for ", identifier.ToString());
}

CoreAudioDeviceInfo CoreAudioInterface::ParseDeviceUids(const std::string& deviceUid,
                                                        const std::string& modelUid)
{
    static const std::regex devicePattern("([^:]*):([^:]*):([^:]*):([^:]*):([^:]*)");
    static const std::regex modelPattern("([^:]*):([^:]*):([^:]*)");
    WriteLog("usb", ELogLevel::Info, "Parsing CoreAudio device info UID: ", deviceUid,
             " / Model UID: ", modelUid);
    CoreAudioDeviceInfo info;
    std::smatch match;
    if (std::regex_search(deviceUid, match, devicePattern))
    {
        info.Manufacturer = match[2].str();
        info.DeviceName = match[3].str();
        info.mUniqueId = match[4].str();
    }
    if (std::regex_search(modelUid, match, modelPattern))
    {
        info.VendorId = HexField(match[2].str());
        info.ProductId = HexField(match[3].str());
    }
    WriteLog("usb", ELogLevel::Info, "Parsing done. Manufacturer: ", info.Manufacturer,
             " / DeviceName: ", info.DeviceName, " / mUniqueId: ", info.mUniqueId,
             " / VendorId: ", info.VendorId, " / ProductId: ", info.ProductId);
    return info;
}

DeviceStatus CoreAudioInterface::GetSampleRate(uint8_t, uint8_t, uint32_t& rate, uint32_t)
{
    AudioObjectID device = 0;
    if (!PlatformDevice(device))
        return GenericFailure;
    rate = 0;
    const auto address = Address(kAudioDevicePropertyNominalSampleRate);
    uint32_t size = 0;
    PlatformStatus status = backend->GetPropertyDataSize(device, address, size);
    if (status != StatusOk)
    {
        PrintBackendError(status);
        return Success;
    }
    if (size != sizeof(double))
        return Success;
    double nominal = 0;
    status = backend->GetPropertyData(device, address, size, &nominal);
    if (status != StatusOk)
    {
        PrintBackendError(status);
        return Success;
    }
    rate = static_cast<uint32_t>(nominal);
    return Success;
}

DeviceStatus CoreAudioInterface::GetSelectedClock(uint8_t, uint8_t, uint8_t& index, uint32_t)
{
    AudioObjectID device = 0;
    if (!PlatformDevice(device))
        return GenericFailure;
    const std::vector<uint32_t> ids = ReadIdList(*backend, device, kAudioDevicePropertyClockSources);
    uint32_t current = 0;
    if (!ReadWord(*backend, device, kAudioDevicePropertyClockSource, current))
        current = 0;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (ids[i] == current)
        {
            index = static_cast<uint8_t>(i);
            return Success;
        }
    }
    return GenericFailure;
}

DeviceStatus CoreAudioInterface::SetSelectedClock(uint8_t interface, uint8_t clockEntity, uint8_t index,
                                                  uint32_t timeout)
{
    AudioObjectID device = 0;
    if (!PlatformDevice(device))
        return LibusbAudioInterface::SetSelectedClock(interface, clockEntity, index, timeout);
    const std::vector<uint32_t> ids = ReadIdList(*backend, device, kAudioDevicePropertyClockSources);
    if (index >= ids.size())
        return GenericFailure;
    const uint32_t id = ids[index];
    WriteLog("usb", ELogLevel::Info, "CoreAudio SetSelectedClock called with clock id ", id);
    const auto address = Address(kAudioDevicePropertyClockSource);
    if (!backend->HasProperty(device, address))
        return GenericFailure;
    return backend->SetPropertyData(device, address, sizeof(id), &id) == StatusOk ? Success : GenericFailure;
}

DeviceStatus CoreAudioInterface::SetStreamFormat(uint8_t interface, uint8_t clockEntity, uint32_t rate,
                                                 uint32_t timeout)
{
    AudioObjectID device = 0;
    if (!PlatformDevice(device))
        return LibusbAudioInterface::SetStreamFormat(interface, clockEntity, rate, timeout);

    std::vector<AudioStreamBasicDescription> formats;
    const auto formatsAddress = Address(kAudioDevicePropertyStreamFormats);
    if (backend->HasProperty(device, formatsAddress))
    {
        uint32_t size = 0;
        if (backend->GetPropertyDataSize(device, formatsAddress, size) == StatusOk &&
            size >= sizeof(AudioStreamBasicDescription))
        {
            formats.resize(size / sizeof(AudioStreamBasicDescription));
            size = static_cast<uint32_t>(formats.size() * sizeof(AudioStreamBasicDescription));
            if (backend->GetPropertyData(device, formatsAddress, size, formats.data()) != StatusOk)
                formats.clear();
            else
                formats.resize(std::min<size_t>(formats.size(), size / sizeof(AudioStreamBasicDescription)));
        }
    }

    uint32_t currentBits = 0;
    const auto formatAddress = Address(kAudioDevicePropertyStreamFormat);
    if (backend->HasProperty(device, formatAddress))
    {
        AudioStreamBasicDescription current;
        uint32_t size = sizeof(current);
        if (backend->GetPropertyData(device, formatAddress, size, &current) == StatusOk &&
            size == sizeof(current))
            currentBits = current.mBitsPerChannel;
    }

    for (const auto& format : formats)
    {
        if (format.mSampleRate != static_cast<double>(rate) || format.mBitsPerChannel != currentBits)
            continue;
        WriteLog("usb", ELogLevel::Info, "CoreAudio SetStreamFormat called with SampleRate ",
                 format.mSampleRate, " and BitsPerChannel: ", format.mBitsPerChannel);
        if (!backend->HasProperty(device, formatAddress))
            return GenericFailure;
        return backend->SetPropertyData(device, formatAddress, sizeof(format), &format) == StatusOk
                   ? Success
                   : GenericFailure;
    }
    return GenericFailure;
}

DeviceStatus CoreAudioInterface::GetASIOBufferSize(uint8_t, uint8_t, uint32_t& value, uint32_t)
{
    AudioObjectID device = 0;
    value = 0;
    if (!PlatformDevice(device))
        return GenericFailure;
    uint32_t frames = 0;
    if (!ReadWord(*backend, device, kAudioDevicePropertyBufferFrameSize, frames) || frames == 0)
        return GenericFailure;
    value = frames;
    WriteLog("usb", ELogLevel::Info, "CoreAudio GetASIOBufferSize returned value ", value);
    return Success;
}

DeviceStatus CoreAudioInterface::SetASIOBufferSize(uint8_t, uint8_t, uint32_t value, uint32_t)
{
    AudioObjectID device = 0;
    if (!PlatformDevice(device))
        return GenericFailure;
    WriteLog("usb", ELogLevel::Info, "CoreAudio SetASIOBufferSize called with value ", value);
    const auto address = Address(kAudioDevicePropertyBufferFrameSize);
    if (!backend->HasProperty(device, address))
        return GenericFailure;
    return backend->SetPropertyData(device, address, sizeof(value), &value) == StatusOk ? Success
                                                                                        : GenericFailure;
}

} // namespace Corvane::USB
