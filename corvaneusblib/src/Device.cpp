#include "corvaneusblib/src/Device.h"

#include "corvaneusblib/src/BulkInterface.h"
#include "corvaneusblib/src/ConfigDescriptor.h"
#include "corvaneusblib/src/CoreAudioInterface.h"
#include "corvaneusblib/src/LibusbDfuInterface.h"
#include "corvaneusblib/src/LibusbInterface.h"
#include "corvaneusblib/src/LoaderInterface.h"
#include "logging/Log.h"

#include <thread>
#include <vector>

namespace Corvane::USB
{

namespace
{

constexpr uint8_t kAudioClass = 1;
constexpr uint8_t kAudioStreaming = 2;
constexpr uint8_t kDfuClass = 0xFE;
constexpr uint8_t kDfuSubClass = 1;
constexpr uint8_t kVendorClass = 0xFF;

// How long a destroyed device waits for the last users of its interfaces, which still
// reach the device record, before it lets its record go.
constexpr std::chrono::seconds kReleaseWait{10};

} // namespace

Device::Device(const UniqueDeviceIdentifier& id, const NativeDeviceRef& native, int32_t kind,
               CommunicationType forcedType)
    : record(std::make_unique<DeviceRecord>(id, kind)), native(native), forcedType(forcedType)
{
    Discover();
}

void Device::Discover()
{
    mainInterface = std::make_unique<LibusbInterface>(record.get(), native.device);
    if (mainInterface->Open() != Success)
    {
        WriteLog("manager", ELogLevel::Warning, "Failed to open the main interface for device (",
                 record->GetIdentifier().ToString(), ")");
        return;
    }
    libusb_device_descriptor descriptor{};
    mainInterface->GetDeviceDescriptor(descriptor);
    ConfigDescriptor config;
    mainInterface->GetConfigDescriptor(config);

    const std::string uid = record->GetIdentifier().uid;
    std::unordered_map<int32_t, InterfaceDescriptor> kept;
    auto keep = [&](CommunicationType type, const InterfaceDescriptor& d, const char* text)
    {
        WriteLog("manager", ELogLevel::Info, text, uid);
        kept.emplace(type, d);
    };
    for (size_t i = 0; i < config.bNumInterfaces; ++i)
    {
        const InterfaceDescriptor& d = config.interfaces.at(i).at(0);
        if (d.bInterfaceClass == kAudioClass)
        {
            if (d.bInterfaceSubClass == kAudioStreaming || forcedType == Audio)
                keep(Audio, d, "Audio interface available for: ");
        }
        else if (d.bInterfaceClass == kDfuClass)
        {
            if (d.bInterfaceSubClass == kDfuSubClass)
                keep(Dfu, d, "DFU interface available for: ");
        }
        else if (d.bInterfaceClass == kVendorClass)
        {
            if (d.bInterfaceSubClass == 1)
                keep(RuredezevData, d, "Ruredezev data interface available for: ");
            else if (d.bInterfaceSubClass == 0)
                keep(CollageData, d, "Collage data interface available for: ");
            else if (d.bInterfaceSubClass == 6 && d.bInterfaceProtocol == 5)
                keep(Loader, d, "Loader interface available for: ");
        }
        else
            WriteLog("manager", ELogLevel::Info, "Unknown interface for: ", uid);
    }

    if (auto it = kept.find(Audio); it != kept.end())
        interfaces[Audio] = std::make_shared<CoreAudioInterface>(it->second, record.get());
    if (auto it = kept.find(CollageData); it != kept.end())
        interfaces[CollageData] = std::make_shared<BulkInterface>(it->second, record.get());
    if (auto it = kept.find(RuredezevData); it != kept.end())
        interfaces[RuredezevData] = std::make_shared<BulkInterface>(it->second, record.get());
    if (auto it = kept.find(Dfu); it != kept.end())
        interfaces[Dfu] = std::make_shared<LibusbDfuInterface>(it->second, record.get());
    if (auto it = kept.find(Loader); it != kept.end())
        interfaces[Loader] = std::make_shared<LoaderInterface>(it->second, record.get());
}

Device::~Device()
{
    CloseAllInterfaces();
    // Users hold an interface only for the length of one call; the record they reach through
    // it must outlive them, so the interfaces go first and the record waits for them.
    std::vector<std::weak_ptr<ICommunicationInterface>> left;
    {
        std::lock_guard lock(interfacesMutex);
        for (auto& [type, iface] : interfaces)
            left.push_back(iface);
        interfaces.clear();
    }
    const auto deadline = std::chrono::steady_clock::now() + kReleaseWait;
    for (auto& weak : left)
    {
        while (!weak.expired())
        {
            if (std::chrono::steady_clock::now() >= deadline)
            {
                WriteLog("usb", ELogLevel::Error,
                         "Device: an interface is still in use, its device record is kept.");
                mainInterface.release();
                record.release();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    mainInterface.reset();
    record.reset();
}

DeviceStatus Device::CloseAllInterfaces()
{
    std::lock_guard lock(interfacesMutex);
    for (auto& [type, iface] : interfaces)
    {
        if (iface)
        {
            for (int waits = 0; iface.use_count() > 1 && waits < kCloseWaits; ++waits)
            {
                WriteLog(
                    "usb", ELogLevel::Info,
                    "Device::CloseAllInterfaces: Interface is still in use, waiting other shared pointers "
                    "to be unlocked.");
                std::this_thread::sleep_for(kCloseWait);
            }
            iface->Close();
        }
        WriteLog("usb", ELogLevel::Info, "Device::CloseAllInterfaces: Closed interface.");
    }
    WriteLog("usb", ELogLevel::Info, "Device::CloseAllInterfaces: All interfaces closed for device ",
             record->GetIdentifier().uid);
    return Success;
}

std::shared_ptr<ICommunicationInterface> Device::OpenInterface(CommunicationType type)
{
    std::lock_guard lock(interfacesMutex);
    auto it = interfaces.find(type);
    if (it == interfaces.end() || !it->second)
        return nullptr;
    auto& iface = it->second;
    if (!iface->GetGenericInterface() && iface->Open(native) != Success)
        return nullptr;
    return iface;
}

std::shared_ptr<ICommunicationInterface> Device::GetInterface(CommunicationType type) const
{
    auto it = interfaces.find(type);
    return it == interfaces.end() ? nullptr : it->second;
}

} // namespace Corvane::USB
