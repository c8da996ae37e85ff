// Following the connected interfaces: connection changes from the device manager, the device lists
// and the device-selection combo box, and the user's pick in it.
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/Controller/PresetFileManager.h"

#include "basictools/stlutils/PathUtils.h"
#include "corvaneusblib/src/AudioRequestCodes.h"
#include "corvaneusblib/src/DeviceIdentifier.h"
#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"
#include "devicelib/RA2Device.h"
#include "devicelib/SL4Device.h"
#include "devicelib/SLEXDevice.h"
#include "devicelib/SLSSDevice.h"
#include "logging/Log.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <algorithm>
#include <cmath>

namespace Corvane::SonicLoom
{
namespace
{
constexpr const char* kDeviceSelection = "BASE_Device Selection";

// The name the device carries in its memory, every byte of it; empty when it cannot be read.
std::string ReadDeviceLabel(const SonicLoomLib::SLManager& manager, const USB::UniqueDeviceIdentifier& id)
{
    if (id.vid != USB::CorvaneVendorId)
        return {};
    std::shared_ptr<SonicLoomLib::SLDevice> device;
    for (const auto& entry : manager.GetDeviceList())
        if (entry.first == id && entry.second)
        {
            device = entry.second;
            break;
        }
    if (!device)
        return {};
    const auto memory = [&](auto* model, std::uint8_t entity, std::uint16_t offset, std::uint16_t length,
                            unsigned timeoutMs) -> std::string
    {
        if (model == nullptr)
            return {};
        std::string buffer(length, '\0');
        unsigned transferred = 0;
        if (model->GetAudioEntityMemory(entity, offset, length, reinterpret_cast<std::uint8_t*>(buffer.data()),
                                        transferred, timeoutMs, USB::Mem) != USB::Success)
            return {};
        return buffer;
    };
    switch (id.pid)
    {
    case SonicLoomLib::ProductIds::kTwoChannel:
        return memory(dynamic_cast<SonicLoomLib::RA2Device*>(device.get()), 70, 2309, 14, 0);
    case SonicLoomLib::ProductIds::kFourChannel:
        return memory(dynamic_cast<SonicLoomLib::SL4Device*>(device.get()), 79, 342, 16, 60000);
    case SonicLoomLib::ProductIds::kExtended:
        return memory(dynamic_cast<SonicLoomLib::SLEXDevice*>(device.get()), 10, 0x6800, 16, 0);
    case SonicLoomLib::ProductIds::kRack:
        if (auto* rack = dynamic_cast<SonicLoomLib::SLSSDevice*>(device.get()))
        {
            std::string buffer(12, '\0');
            unsigned received = 0;
            // The identity string: string read 3 (request 155), value 7.
            if (rack->GetString(7, 12, buffer.data(), received, 3))
                return buffer;
        }
        return {};
    default:
        return {};
    }
}

// How a label shows in the combo box: up to its first NUL byte, without control characters.
std::string Shown(const std::string& label)
{
    std::string shown;
    for (const char c : label.substr(0, label.find('\0')))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            shown.push_back(c);
    return shown;
}

float SelectionValue(std::size_t index, std::size_t count)
{
    return count <= 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
}
} // namespace

void SonicloomController::DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& device, bool connected)
{
    if (sleeping)
        return;
    if (deviceFolders.count(USB::DeviceIdentifier(device.vid, device.pid)) == 0)
        return;
    WriteLog("usb", ELogLevel::Info, "device connection changed, serial: ", device.serial);
    WriteLog("usb", ELogLevel::Info, connected ? " is " : " was ", "connected.");

    const USB::UniqueDeviceIdentifier current = GetCurrentDevice();
    const bool concernsCurrent = current.uid.empty() || device == current;
    RefreshDeviceList(concernsCurrent ? device : USB::UniqueDeviceIdentifier());

    if (connected)
    {
        WriteLog("usb", ELogLevel::Info, "Plugging a device", device.ToString());
        if (!concernsCurrent)
            return;
        if (const auto opened = GetCurrentDeviceReference().lock())
        {
            if (opened->GetUid() == device)
                opened->StopPolling();
            StopStateControllerTasks();
        }
        WriteLog("usb", ELogLevel::Info, "Plugging a new device, opening UI");
        OpenDeviceInGuiThread(device);
        return;
    }

    if (!concernsCurrent)
    {
        WriteLog("usb", ELogLevel::Info,
                 "A device has been disconnected that is supported... but was not the current device .... ",
                 device.ToString());
        return;
    }
    WriteLog("usb", ELogLevel::Info, " unplugging current device");
    DetachStateControllerFromDevice();
    CallInGuiThreadSync(
        [this]
        {
            SetStateController(nullptr);
            SetCurrentDeviceReference({});
            presetFiles->SetDeviceType(0);
        });
    CallInGuiThread([this] { UpdateNoDevicePanel(); });
    SetCurrentDevice(USB::UniqueDeviceIdentifier());
}

USB::UniqueDeviceIdentifier SonicloomController::RefreshDeviceList(const USB::UniqueDeviceIdentifier& wanted)
{
    USB::UniqueDeviceIdentifier candidate;
    {
        std::lock_guard<std::mutex> lock(listsMutex);
        candidate = SonicloomControllerBase::RefreshDeviceList(wanted);
    }
    if (const auto opened = GetCurrentDeviceReference().lock())
        candidate = opened->GetUid();
    UpdateDeviceCombo(candidate);
    return candidate;
}

void SonicloomController::UpdateDeviceCombo(const USB::UniqueDeviceIdentifier& select)
{
    std::vector<USB::UniqueDeviceIdentifier> devices;
    {
        std::lock_guard<std::mutex> lock(listsMutex);
        devices = connectedDevices;
    }
    // The labels are read here, over USB, not on the GUI thread.
    std::vector<std::string> items;
    std::optional<std::size_t> selected;
    for (const auto& id : devices)
    {
        std::string label = deviceManager ? ReadDeviceLabel(*deviceManager, id) : std::string();
        // A label read as all NUL bytes still counts as a label: the serial stands in only when
        // nothing could be read.
        label = label.empty() ? id.serial : Shown(label);
        if (!label.empty() || !id.serial.empty())
            label = "- " + label;
        const std::string& folder = deviceFolders.at(USB::DeviceIdentifier(id.vid, id.pid));
        items.push_back(stlutils::get_file_name(stlutils::remove_extension(folder)) + " " + label);
        if (id == select)
            selected = items.size() - 1;
    }
    // The items, the value and the combo box change on the GUI thread, in that order.
    CallInGuiThread(
        [this, items = std::move(items), selected]
        {
            SUSBParameterInfo& combo = parameters.GetParamByName(kDeviceSelection);
            combo.items = items;
            if (selected && !items.empty())
                parameters.SetParamValue(combo.id, true, SelectionValue(*selected, items.size()));
            if (mainView)
                mainView->DeviceListChanged();
        });
}

void SonicloomController::OnDeviceSelectionChanged(float value)
{
    const std::size_t count = parameters.GetParamByName(kDeviceSelection).items.size();
    std::size_t index = 0;
    if (count >= 1)
        index = static_cast<std::size_t>(
            std::clamp(std::trunc(static_cast<double>(count) * value), 0.0, static_cast<double>(count - 1)));

    std::vector<USB::UniqueDeviceIdentifier> devices;
    std::vector<USB::DeviceIdentifier> absent;
    {
        std::lock_guard<std::mutex> lock(listsMutex);
        devices = connectedDevices;
        absent = absentDeviceTypes;
    }
    if (index < devices.size())
    {
        USB::IDeviceManager* usb = deviceManager ? deviceManager->GetDeviceManager() : nullptr;
        if (usb == nullptr)
            return;
        USB::DfuTransferStatus status;
        if (usb->IsInDfuMode() && usb->GetDfuStatus(status) == USB::Success)
        {
            if (status.state == USB::InProgress || status.state == USB::EnteringAppMode ||
                status.state == USB::Finished)
                return;
            if (status.state == USB::Failed)
                usb->EndDfu(false);
        }
        const USB::UniqueDeviceIdentifier& chosen = devices[index];
        if (const auto opened = GetCurrentDeviceReference().lock();
            opened && opened->IsOpened() && opened->GetUid() == chosen)
            return;
        OpenDeviceInGuiThread(chosen);
        return;
    }
    if (index < devices.size() + absent.size())
    {
        if (const auto opened = GetCurrentDeviceReference().lock())
        {
            DetachStateControllerFromDevice();
            SetStateController(nullptr);
            SetCurrentDeviceReference({});
        }
        LoadUIForDeviceInGuiThread(absent[index - devices.size()]);
        return;
    }
    WriteLog("parameters", ELogLevel::Error, "Device combobox gave invalid index ", index,
             " (mConnectedDevices.size(): ", devices.size(), ")");
}

} // namespace Corvane::SonicLoom
