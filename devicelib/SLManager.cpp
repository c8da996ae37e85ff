#include "devicelib/SLManager.h"

#include "corvaneusblib/src/CreateDeviceManager.h"
#include "devicelib/PB1Device.h"
#include "devicelib/PB2Device.h"
#include "devicelib/PB2OTGDevice.h"
#include "devicelib/PB4Device.h"
#include "devicelib/ProductIds.h"
#include "devicelib/RA2Device.h"
#include "devicelib/SL4Device.h"
#include "devicelib/SLEXDevice.h"
#include "devicelib/SLQ6Device.h"
#include "devicelib/SLSSDevice.h"
#include "logging/Log.h"

#include <exception>
#include <stdexcept>
#include <vector>

namespace Corvane::SonicLoomLib
{

using USB::UniqueDeviceIdentifier;

const std::unordered_map<uint16_t, USB::CommunicationType> SLManager::kDevicesForcedInterfaces = {
    {ProductIds::kRackControl, USB::Audio}, {ProductIds::kExtended, USB::Audio}};

SLManager::SLManager(const std::set<uint16_t>& productIds)
{
    std::vector<USB::DeviceFilter> filters;
    for (uint16_t id : productIds)
    {
        const auto forced = kDevicesForcedInterfaces.find(id);
        filters.push_back(
            {id, "", forced != kDevicesForcedInterfaces.end() ? forced->second : USB::Undefined});
    }
    USB::DeviceManagerOptions options;
    options.type = 0;
    options.filters = &filters;
    options.hotplug = true;
    options.makerOnly = true;
    deviceManager = USB::CreateDeviceManager(options);
    deviceManager->AddListener(this);
    for (const auto& id : deviceManager->GetDevices())
    {
        std::unique_ptr<SLDevice> made;
        try
        {
            made = CreateDevice(id);
        }
        catch (const std::exception& e)
        {
            WriteLog("usb", ELogLevel::Error, "Device left out: ", e.what());
        }
        if (!made)
            continue;
        std::lock_guard lock(mutex);
        devices.emplace_back(id, std::shared_ptr<SLDevice>(std::move(made)));
        connectedIds.insert(id);
    }
}

SLManager::~SLManager()
{
    // No arrival or removal reaches the manager once its destruction has begun.
    deviceManager->RemoveListener(this);
    std::list<DeviceEntry> released;
    {
        std::lock_guard lock(mutex);
        listeners.clear();
        released.swap(devices);
        connectedIds.clear();
    }
    // A rack device kept alive elsewhere must not search the USB manager after it is gone,
    // nor announce itself to this manager.
    for (auto& [id, device] : released)
    {
        if (auto* rack = dynamic_cast<SLSSDevice*>(device.get()))
        {
            rack->ClearOnReady();
            rack->StopStmResearch();
        }
    }
    released.clear();
    deviceManager.reset();
}

std::unique_ptr<SLDevice> SLManager::CreateDevice(const UniqueDeviceIdentifier& id)
{
    const auto pid = id.pid;
    auto audio = [&] { return deviceManager->GetAudioInterface(id); };
    switch (pid)
    {
    case RA2Device::kPid:
        return std::make_unique<RA2Device>(audio());
    case SL4Device::kPid:
        return std::make_unique<SL4Device>(audio());
    case SLEXDevice::kPid:
        return std::make_unique<SLEXDevice>(audio());
    case ProductIds::kPb4:
    case ProductIds::kPb4Second:
        return std::make_unique<PB4Device>(audio());
    case ProductIds::kPb1:
    case ProductIds::kPb1Second:
        return std::make_unique<PB1Device>(audio());
    case ProductIds::kPb2:
    case ProductIds::kPb2Second:
        return std::make_unique<PB2Device>(audio());
    case ProductIds::kPb2Otg:
        return std::make_unique<PB2OTGDevice>(audio());
    case SLSSDevice::kPid:
        return std::make_unique<SLSSDevice>(audio(), deviceManager.get());
    case ProductIds::kQ6:
    case ProductIds::kQ6Second:
        return std::make_unique<SLQ6Device>(audio());
    case SLSSDevice::kCommunicationPid:
    {
        WriteLog("usb", ELogLevel::Notice, "SL Vellisyn Communication interface detected.");
        SLSSDevice* rack = nullptr;
        {
            std::lock_guard lock(mutex);
            for (const auto& [entryId, device] : devices)
            {
                if (entryId.pid == SLSSDevice::kPid && entryId.serial == id.serial)
                {
                    rack = dynamic_cast<SLSSDevice*>(device.get());
                    if (rack != nullptr)
                        break;
                }
            }
        }
        // Only the event thread removes entries, and it is the one running here.
        if (rack != nullptr && rack->IsSearchDone())
            rack->RestartStmResearch();
        return nullptr;
    }
    default:
        WriteLog("usb", ELogLevel::Error, "Could not use device with PID ", pid);
        throw std::runtime_error("Trying to construct a device which is not supported");
    }
}

void SLManager::Announce(const UniqueDeviceIdentifier& id, bool connected)
{
    std::list<Listener*> targets;
    {
        std::lock_guard lock(mutex);
        targets = listeners;
    }
    for (Listener* listener : targets)
    {
        try
        {
            listener->DeviceConnectionChanged(id, connected);
        }
        catch (const std::exception& e)
        {
            WriteLog("usb", ELogLevel::Error, "Device listener failed: ", e.what());
        }
    }
}

void SLManager::DeviceConnectionChanged(const UniqueDeviceIdentifier& id, bool connected)
{
    if (connected)
    {
        std::shared_ptr<SLDevice> device;
        try
        {
            device = CreateDevice(id);
        }
        catch (const std::exception& e)
        {
            // A device that cannot be built is left out; the others go on.
            WriteLog("usb", ELogLevel::Error, "Device ", id, " left out: ", e.what());
            return;
        }
        {
            std::lock_guard lock(mutex);
            devices.emplace_back(id, device);
            connectedIds.insert(id);
        }
        if (!device)
            return;
        const bool pending = device->InstallOnReady([this, id] { Announce(id, true); });
        if (!pending)
            Announce(id, true);
        return;
    }

    {
        std::lock_guard lock(mutex);
        for (auto it = connectedIds.begin(); it != connectedIds.end(); ++it)
        {
            if (it->uid == id.uid)
            {
                connectedIds.erase(it);
                break;
            }
        }
    }
    Announce(id, false);
    std::list<DeviceEntry> released;
    {
        std::lock_guard lock(mutex);
        for (auto it = devices.begin(); it != devices.end();)
        {
            if (it->first == id)
                released.splice(released.end(), devices, it++);
            else
                ++it;
        }
    }
    // Released outside the lock: a rack device joins its search thread, which may be announcing.
    for (auto& [entryId, device] : released)
        if (device)
            device->ClearOnReady();
    released.clear();
}

std::weak_ptr<SLDevice> SLManager::GetDevice(const std::string& serial) const
{
    std::lock_guard lock(mutex);
    for (const auto& [id, device] : devices)
        if (id.serial == serial)
            return device;
    return {};
}

std::weak_ptr<SLDevice> SLManager::GetDeviceById(const UniqueDeviceIdentifier& id) const
{
    std::lock_guard lock(mutex);
    for (const auto& [entryId, device] : devices)
        if (entryId == id)
            return device;
    return {};
}

std::set<UniqueDeviceIdentifier> SLManager::GetConnectedDevices() const
{
    std::lock_guard lock(mutex);
    return connectedIds;
}

std::list<SLManager::DeviceEntry> SLManager::GetDeviceList() const
{
    std::lock_guard lock(mutex);
    return devices;
}

void SLManager::AddListener(Listener* listener)
{
    std::lock_guard lock(mutex);
    listeners.push_back(listener);
}

void SLManager::RemoveListener(Listener* listener)
{
    std::lock_guard lock(mutex);
    listeners.remove(listener);
}

} // namespace Corvane::SonicLoomLib
