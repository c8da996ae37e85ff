#include "corvaneusblib/src/LibusbDeviceManager.h"

#include "corvaneusblib/src/AudioInterface.h"
#include "corvaneusblib/src/BulkInterface.h"
#include "corvaneusblib/src/Device.h"
#include "corvaneusblib/src/DfuInterface.h"
#include "corvaneusblib/src/LoaderInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "logging/Log.h"

#include <algorithm>
#include <exception>

namespace Corvane::USB
{

namespace
{

constexpr int kLibusbDebugLevel = 4;

bool AlwaysDebug(std::string_view category)
{
    const auto* filter = CSingleton<CLog>::getInstance()->GetFilter();
    return filter != nullptr && filter->shouldLog(category, static_cast<ELogLevel>(0));
}

} // namespace

LibusbDeviceManager::LibusbDeviceManager(int32_t kind, std::vector<DeviceFilter> filters, bool hotplug,
                                         bool makerOnly)
    : IDeviceManager(kind, std::move(filters)), makerOnly(makerOnly), hotplug(hotplug)
{
    // A loaded binding is shared by every manager: loading it again would pull the library
    // from under the threads that use it.
    if (kind == 0)
    {
        if (LibusbWrapper::GetLibusb()->GetType() != ILibusb::LoadedLibrary)
            LibusbWrapper::CreateLibusb(0);
    }
    else if (kind != 2)
        LibusbWrapper::CreateLibusb(kind);
    binding = LibusbWrapper::GetLibusb();
    binding->libusb_init(nullptr);
    binding->libusb_set_debug(nullptr, AlwaysDebug("libusb") ? kLibusbDebugLevel : 0);
    if (!RefreshDevices())
        WriteLog("manager", ELogLevel::Error, "LibusbDeviceManager: Devices enumeration failed.");
    if (hotplug)
        hotplugHandler.Register(this, makerOnly);
}

LibusbDeviceManager::~LibusbDeviceManager()
{
    // No event may reach this manager once its destruction has begun.
    hotplugHandler.Unregister(this);
    if (worker.joinable())
        worker.join();
    std::map<std::string, std::unique_ptr<Device>> closing;
    {
        std::lock_guard lock(devicesMutex);
        closing.swap(devices);
    }
    closing.clear();
    binding->libusb_exit(nullptr);
    std::lock_guard lock(dfuMutex);
    dfuTarget.reset();
}

bool LibusbDeviceManager::Accepts(uint16_t productId) const
{
    return filters.empty() || std::any_of(filters.begin(), filters.end(),
                                          [&](const DeviceFilter& f) { return f.productId == productId; });
}

bool LibusbDeviceManager::RefreshDevices()
{
    {
        std::map<std::string, std::unique_ptr<Device>> closing;
        std::lock_guard lock(devicesMutex);
        closing.swap(devices);
    }
    libusb_device** list = nullptr;
    const long count = binding->libusb_get_device_list(nullptr, &list);
    if (count < 0)
        return false;
    for (long i = 0; i < count; ++i)
    {
        libusb_device_descriptor descriptor{};
        if (binding->libusb_get_device_descriptor(list[i], &descriptor) != 0)
            continue;
        if (!Accepts(descriptor.idProduct))
            continue;
        if (makerOnly && descriptor.idVendor != CorvaneVendorId)
            continue;
        UniqueDeviceIdentifier id(list[i]);
        AddDevice(list[i], id);
    }
    if (list != nullptr)
        binding->libusb_free_device_list(list, 1);
    return true;
}

void LibusbDeviceManager::AddDevice(libusb_device* device, UniqueDeviceIdentifier& id)
{
    std::lock_guard lock(devicesMutex);
    CommunicationType type = Undefined;
    for (const auto& f : filters)
    {
        if (f.productId == id.pid)
        {
            type = f.communicationType;
            break;
        }
    }
    NativeDeviceRef native;
    native.device = device;
    std::unique_ptr<Device> opened;
    try
    {
        opened = std::make_unique<Device>(id, native, kind, type);
    }
    catch (const std::exception& e)
    {
        // A device whose descriptors or strings cannot be read is left out, the others go on.
        WriteLog("manager", ELogLevel::Error, "LibusbDeviceManager: cannot use device ", id, ": ", e.what());
        return;
    }
    if (devices.count(id.uid) != 0)
        return;
    const std::string serial = opened->GetIdentifier().serial;
    devices.emplace(id.uid, std::move(opened));
    id.serial = serial;
}

void LibusbDeviceManager::TellListeners(const UniqueDeviceIdentifier& id, bool connected)
{
    std::lock_guard lock(listenersMutex);
    for (ManagerListener* listener : listeners)
    {
        try
        {
            listener->DeviceConnectionChanged(UniqueDeviceIdentifier(id), connected);
        }
        catch (const std::exception& e)
        {
            WriteLog("manager", ELogLevel::Error, "Device listener failed for ", id, ": ", e.what());
        }
    }
}

void LibusbDeviceManager::OnHotplugEvent(UniqueDeviceIdentifier& id, bool arrived)
{
    if (id.pid < 0 || !Accepts(static_cast<uint16_t>(id.pid)))
        return;
    if (arrived)
    {
        std::lock_guard dfuLock(dfuMutex);
        libusb_device** list = nullptr;
        const long count = binding->libusb_get_device_list(nullptr, &list);
        for (long i = 0; i < count; ++i)
        {
            libusb_device_descriptor descriptor{};
            binding->libusb_get_device_descriptor(list[i], &descriptor);
            if (descriptor.idVendor != CorvaneVendorId || !Accepts(descriptor.idProduct))
                continue;
            if (UniqueDeviceIdentifier(list[i]) == id)
                AddDevice(list[i], id);
        }
        if (count >= 0 && list != nullptr)
            binding->libusb_free_device_list(list, 1);
        const bool isDfu = dfuTarget && *dfuTarget == id;
        WriteLog("manager", ELogLevel::Info, "LibUSB Hotplug callback: connected device ", id,
                 isDfu ? " is the dfu device" : " is not the dfu device");
        if (isDfu)
        {
            dfuDeviceFound = true;
            dfuCondition.notify_one();
        }
        TellListeners(id, true);
        return;
    }
    WriteLog("manager", ELogLevel::Info, "LibUSB Hotplug callback: disconnected device ", id);
    id.locationId.clear();
    std::shared_ptr<AudioInterface> audio;
    {
        std::lock_guard lock(devicesMutex);
        for (const auto& [uid, device] : devices)
        {
            const UniqueDeviceIdentifier listed = device->GetIdentifier();
            if (listed == id)
            {
                id.serial = listed.serial;
                audio = std::dynamic_pointer_cast<AudioInterface>(device->GetInterface(Audio));
                break;
            }
        }
    }
    // The interface's own listeners (a state controller polling it) learn first, outside the
    // device lock, so that they may ask the manager about the device meanwhile.
    if (audio)
        audio->AnnounceGone(id);
    audio.reset();
    TellListeners(id, false);
    std::unique_ptr<Device> gone;
    {
        std::lock_guard lock(devicesMutex);
        auto it = devices.find(id.uid);
        if (it != devices.end())
        {
            gone = std::move(it->second);
            devices.erase(it);
        }
    }
}

int32_t LibusbDeviceManager::GetDeviceCount()
{
    std::lock_guard lock(devicesMutex);
    return static_cast<int32_t>(devices.size());
}

std::set<UniqueDeviceIdentifier> LibusbDeviceManager::GetDevices()
{
    std::lock_guard lock(devicesMutex);
    std::set<UniqueDeviceIdentifier> ids;
    for (const auto& [uid, device] : devices)
        ids.insert(device->GetIdentifier());
    return ids;
}

bool LibusbDeviceManager::IsDevicePresent(const UniqueDeviceIdentifier& id)
{
    std::lock_guard lock(devicesMutex);
    return std::any_of(devices.begin(), devices.end(),
                       [&](const auto& entry) { return entry.second->GetIdentifier() == id; });
}

bool LibusbDeviceManager::IsProductPresent(uint16_t productId, uint16_t vendorId)
{
    libusb_device** list = nullptr;
    const long count = binding->libusb_get_device_list(nullptr, &list);
    bool found = false;
    for (long i = 0; i < count && !found; ++i)
    {
        libusb_device_descriptor descriptor{};
        found = binding->libusb_get_device_descriptor(list[i], &descriptor) == 0 &&
                descriptor.idVendor == vendorId && descriptor.idProduct == productId;
    }
    if (count >= 0 && list != nullptr)
        binding->libusb_free_device_list(list, 1);
    return found;
}

std::shared_ptr<ICommunicationInterface> LibusbDeviceManager::FindInterface(const UniqueDeviceIdentifier& id,
                                                                            CommunicationType type)
{
    std::lock_guard lock(devicesMutex);
    for (const auto& [uid, device] : devices)
    {
        if (device->GetIdentifier() == id)
            return device->OpenInterface(type);
    }
    return nullptr;
}

std::weak_ptr<AudioInterface> LibusbDeviceManager::GetAudioInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<AudioInterface>(FindInterface(id, Audio));
}

std::weak_ptr<DfuInterface> LibusbDeviceManager::GetDfuInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<DfuInterface>(FindInterface(id, Dfu));
}

std::weak_ptr<BulkInterface> LibusbDeviceManager::GetBulkInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<BulkInterface>(FindInterface(id, CollageData));
}

std::weak_ptr<BulkInterface> LibusbDeviceManager::GetCollageDataInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<BulkInterface>(FindInterface(id, CollageData));
}

std::weak_ptr<BulkInterface> LibusbDeviceManager::GetRuredezevDataInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<BulkInterface>(FindInterface(id, RuredezevData));
}

std::weak_ptr<LoaderInterface> LibusbDeviceManager::GetLoaderInterface(const UniqueDeviceIdentifier& id)
{
    return std::dynamic_pointer_cast<LoaderInterface>(FindInterface(id, Loader));
}

DeviceStatus LibusbDeviceManager::GetDeviceDescriptor(const std::string& uid, libusb_device_descriptor& out)
{
    std::lock_guard lock(devicesMutex);
    auto it = devices.find(uid);
    if (it == devices.end() || it->second->GetMainInterface() == nullptr)
        return GenericFailure;
    return it->second->GetMainInterface()->GetDeviceDescriptor(out);
}

DeviceStatus LibusbDeviceManager::EnterDfuMode(const UniqueDeviceIdentifier& id)
{
    if (!IsDevicePresent(id))
        return InvalidDevice;
    std::unique_lock dfuLock(dfuMutex);
    auto dfu = GetDfuInterface(id).lock();
    if (!dfu)
        return GenericFailure;
    dfuTarget = std::make_unique<UniqueDeviceIdentifier>(id);
    const DeviceStatus result = dfu->EnterDfuMode(dfuDeviceFound);
    dfu.reset();
    if (result != Success)
    {
        dfuTarget.reset();
        return result;
    }
    if (dfuDeviceFound)
        return Success;
    {
        std::unique_lock lock(devicesMutex);
        auto it = std::find_if(devices.begin(), devices.end(),
                               [&](const auto& entry) { return entry.second->GetIdentifier() == id; });
        if (it == devices.end())
            return InvalidDevice;
        it->second->CloseAllInterfaces();
    }
    if (dfuCondition.wait_for(dfuLock, dfuWait, [this] { return dfuDeviceFound; }))
        return Success;
    dfuTarget.reset();
    return Timeout;
}

std::shared_ptr<DfuInterface> LibusbDeviceManager::TargetDfuInterface()
{
    UniqueDeviceIdentifier target;
    {
        std::lock_guard lock(dfuMutex);
        if (!dfuTarget)
            return nullptr;
        target = *dfuTarget;
    }
    return GetDfuInterface(target).lock();
}

DeviceStatus LibusbDeviceManager::StartDfuDownload(int32_t imageNumber, bool)
{
    if (!IsInDfuMode())
        return InvalidDevice;
    auto dfu = TargetDfuInterface();
    if (!dfu)
        return Success;
    if (imageNumber != 0 && worker.joinable())
        worker.join();
    if (worker.joinable())
        return NotAllowed;
    std::weak_ptr<DfuInterface> weak = dfu;
    const std::string path = dfu->GetFirmwareFile();
    const auto value = static_cast<uint16_t>(imageNumber);
    worker = std::thread(
        [weak, path, value]
        {
            try
            {
                if (auto target = weak.lock())
                    target->Download(path, value);
            }
            catch (const std::exception& e)
            {
                WriteLog("manager", ELogLevel::Error, "DFU download failed: ", e.what());
            }
        });
    return Success;
}

DeviceStatus LibusbDeviceManager::StartDfuUpload()
{
    if (!IsInDfuMode())
        return InvalidDevice;
    auto dfu = TargetDfuInterface();
    if (!dfu)
        return Success;
    if (worker.joinable())
        return NotAllowed;
    std::weak_ptr<DfuInterface> weak = dfu;
    const std::string path = dfu->GetFirmwareFile();
    worker = std::thread(
        [weak, path]
        {
            try
            {
                if (auto target = weak.lock())
                    target->Upload(path);
            }
            catch (const std::exception& e)
            {
                WriteLog("manager", ELogLevel::Error, "DFU upload failed: ", e.what());
            }
        });
    return Success;
}

DeviceStatus LibusbDeviceManager::GetDfuStatus(DfuTransferStatus& out)
{
    if (!IsInDfuMode())
        return InvalidDevice;
    auto dfu = TargetDfuInterface();
    if (!dfu)
        return GenericFailure;
    uint16_t number = 0;
    bool inDfuMode = false;
    dfu->FindDfuInterface(number, inDfuMode);
    const DeviceStatus result = dfu->GetDfuStatus(out);
    WriteLog("manager", ELogLevel::Debug, "state: ", DfuStateText(out.state), " transferred: ", out.bytesDone,
             "/", out.bytesTotal);
    return result;
}

DeviceStatus LibusbDeviceManager::EndDfu(bool leaveDfuMode)
{
    if (worker.joinable())
        worker.join();
    if (!IsInDfuMode())
        return InvalidDevice;
    if (!leaveDfuMode)
        return Success;
    auto dfu = TargetDfuInterface();
    if (!dfu)
        return GenericFailure;
    std::lock_guard lock(dfuMutex);
    dfuDeviceFound = false;
    const DeviceStatus result = dfu->LeaveDfuMode(0);
    dfuTarget.reset();
    return result;
}

bool LibusbDeviceManager::IsInDfuMode()
{
    std::lock_guard lock(dfuMutex);
    return dfuTarget != nullptr;
}

} // namespace Corvane::USB
