#include "slcc/src/Controller/SonicloomController.h"

#include "devicelib/SLDevice.h"
#include "ipc/IPCServer.h"
#include "logging/Log.h"
#include "platform/power/SystemPowerCallback.h"
#include "slcc/src/Controller/FirmwareVersion.h"
#include "slcc/src/Controller/NativeFileChooser.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/PresetFileManager.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <utility>

namespace Corvane::SonicLoom
{
namespace
{
constexpr std::int32_t kDfuInterface = 5;
constexpr std::int32_t kClockKind = 1;

// A number as six fixed decimals; a text parameter's stored value up to its first zero byte.
std::string PreferenceText(const SUSBParameterInfo& info, float value)
{
    if (info.value.GetType() == ParamValue::kType_Float)
        return std::to_string(value);
    const std::string bytes = info.value.CopyBytes();
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace

SonicloomController::SonicloomController()
    : SonicloomController(SupportedProductIds, PreferencesType::ReadWrite, Preferences::DefaultFileName)
{
}

SonicloomController::SonicloomController(const std::set<std::uint16_t>& productIds,
                                         const PreferencesType& preferencesType,
                                         const std::string& preferencesFile)
    : SonicloomControllerBase(productIds, preferencesType, preferencesFile),
      fileChooser(std::make_unique<NativeFileChooser>()),
      presetFiles(std::make_unique<PresetFileManager>(*this))
{
    senderThread = std::thread([this] { RunParamSender(); });
}

SonicloomController::~SonicloomController()
{
    // No switch-device command runs during the rest of the destruction.
    if (ipcServer)
        ipcServer->Stop();
    // Returns once a delivery in progress is over: no handler runs on what follows.
    for (const auto id : powerHandlers)
        SystemPowerCallback::Remove(id);
    // Only the controller that started up owns the user's device choice.
    if (initialised)
    {
        preferences->SetPref("LastConnectedDevice", GetCurrentDevice().uid);
        preferences->Save();
    }
    // No connection change may reach a controller being destroyed. Releasing waits for the
    // manager's notification thread, which may itself wait for this (the GUI) thread.
    std::atomic<bool> released{false};
    std::thread releaser(
        [this, &released]
        {
            ReleaseDeviceManager();
            released = true;
        });
    WaitServingHandOffs([&released] { return released.load(); });
    releaser.join();
    // A running import or export ends before the sender: it hands values to this controller.
    presetFiles.reset();
    Shutdown();
}

void SonicloomController::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(senderMutex);
        stopSender = true;
        senderCondition.notify_all();
    }
    if (senderThread.joinable())
    {
        // The item being sent may wait for the GUI thread: serve it while waiting.
        WaitServingHandOffs([this] { return senderEnded.load(); });
        senderThread.join();
    }
    SetStateController(nullptr);
}

void SonicloomController::Queue(std::uint32_t id, float value, Bytes raw)
{
    std::lock_guard<std::mutex> lock(senderMutex);
    senderQueue.push_back(QueuedParam{id, value, std::move(raw)});
    senderCondition.notify_one();
}

void SonicloomController::OnParamValueChanged(std::uint32_t id, const std::string& text, bool noSend,
                                              float value)
{
    const Bytes raw(text.begin(), text.end());
    if (id == kImportSentinelId)
    {
        Queue(id, value, raw);
        return;
    }
    try
    {
        if (id < USBParameterDescriptors::kFirstDeviceParamId)
        {
            OnBaseParamChanged(id, value);
            return;
        }
        const SUSBParameterInfo info = parameters.GetParamById(id);
        StoreParamPreference(info, PreferenceText(info, value));
        if (!info.sendToDevice || noSend || !HasStateController())
        {
            if (info.internal)
                OnGuiParamChanged(info, text, value);
            return;
        }
        if (info.usbIds.type != kDfuInterface)
        {
            Queue(id, value, raw);
            return;
        }
        if (value == 0.0f)
            OnFirmwareButton(info);
    }
    catch (const std::exception& e)
    {
        // Posted GUI work and widgets call this: nothing may escape to them.
        WriteLog("parameters", ELogLevel::Error, "Parameter not found: ", e.what());
    }
}

void SonicloomController::OnFirmwareButton(const SUSBParameterInfo& info)
{
    if (info.name == "Firmware Upload")
        FirmwareUpgradeOrUpload(false, {}, {});
    else if (info.name == "Firmware Upgrade")
        FirmwareUpgradeOrUpload(true, {}, {});
    else
        WriteLog("parameters", ELogLevel::Error, "Could not send parameter to device: ", info.name);
}

void SonicloomController::SetParamValueAndNotify(std::uint32_t id, bool noSend, float value)
{
    if (parameters.GetParamById(id).value.GetType() == ParamValue::kType_Float)
        parameters.SetParamValue(id, true, value);
    else
        parameters.SetParamValue(id, std::string(), true);
    OnParamValueChanged(id, {}, noSend, value);
}

void SonicloomController::RunParamSender()
{
    struct EndMark
    {
        std::atomic<bool>& ended;
        ~EndMark() { ended = true; }
    } endMark{senderEnded};
    for (;;)
    {
        QueuedParam item;
        std::shared_ptr<IDeviceStateController> target;
        {
            std::unique_lock<std::mutex> lock(senderMutex);
            senderCondition.wait(lock, [this] { return stopSender || !senderQueue.empty(); });
            if (stopSender)
                return;
            item = std::move(senderQueue.front());
            senderQueue.pop_front();
            if (item.id == kImportSentinelId && item.value > 0.5f)
            {
                loadingScreenHeld = false;
                continue;
            }
            target = stateController;
            sending = target != nullptr;
        }
        if (!target)
        {
            WriteLog("param", ELogLevel::Error, "No device state controller");
            continue;
        }
        bool sent = false;
        try
        {
            sent = target->InternalParamChanged(static_cast<int>(item.id), item.value, item.raw);
        }
        catch (...)
        {
            WriteLog("param", ELogLevel::Error, "Unexpected failure in InternalParamChanged");
        }
        target.reset();
        {
            std::lock_guard<std::mutex> lock(senderMutex);
            sending = false;
        }
        if (!sent)
        {
            // The set may have been reloaded since the item was queued: the id stands in for the name.
            std::string name = std::to_string(item.id);
            try
            {
                name = parameters.GetParamById(item.id).name;
            }
            catch (const std::exception&)
            {
            }
            WriteLog("param", ELogLevel::Error, "Param ", name, " could not be sent to device");
        }
    }
}

void SonicloomController::SetStateController(std::unique_ptr<IDeviceStateController> next)
{
    std::shared_ptr<IDeviceStateController> previous;
    {
        std::lock_guard<std::mutex> lock(senderMutex);
        previous = std::move(stateController);
        stateController = std::move(next);
        senderQueue.clear();
    }
    // A send in progress may be waiting for the GUI thread: serve it until it is over, so that the
    // previous controller is destroyed here and not under the sender's feet.
    WaitServingHandOffs(
        [this]
        {
            std::lock_guard<std::mutex> lock(senderMutex);
            return !sending;
        });
    // The audio interface must not call a listener that is going.
    if (previous)
        previous->DetachFromDevice();
    previous.reset();
}

bool SonicloomController::HasStateController() const
{
    std::lock_guard<std::mutex> lock(senderMutex);
    return stateController != nullptr;
}

void SonicloomController::StoreValue(std::uint32_t id, float value, const Bytes& raw)
{
    if (parameters.GetParamById(id).value.GetType() == ParamValue::kType_Float)
        parameters.SetParamValue(id, true, value);
    else
        parameters.SetParamValue(id, std::string(raw.begin(), raw.end()), true);
}

void SonicloomController::UpdateParamInGuiThread(std::uint32_t id, float value, const Bytes& raw,
                                                 bool displayOnly)
{
    // Only the tables are read here (an unknown id throws); the value's kind is read on the GUI
    // thread, which is the one that writes values.
    parameters.GetParamById(id);
    CallInGuiThread(
        [this, id, value, raw, displayOnly]
        {
            StoreValue(id, value, raw);
            if (!displayOnly)
                OnParamValueChanged(id, std::string(raw.begin(), raw.end()), false, value);
        });
}

void SonicloomController::UpdateParamInGuiThread(std::uint32_t id, const std::string& text)
{
    CallInGuiThread([this, id, text] { parameters.SetParamValue(id, text.c_str(), true); });
}

void SonicloomController::UpdateParamInGuiThreadSync(std::uint32_t id, float value, const Bytes& raw, bool)
{
    CallInGuiThreadSync([&] { StoreValue(id, value, raw); });
}

void SonicloomController::UpdateParamInGuiThreadSync(std::uint32_t id, const std::string& text)
{
    CallInGuiThreadSync([&] { parameters.SetParamValue(id, text.c_str(), true); });
}

void SonicloomController::UpdateClockSourceList(const SUSBParameterInfo& clock,
                                                std::vector<std::string> items)
{
    // The description's value and items change on the GUI thread: only its id and USB address,
    // fixed once loaded, are read here; the comparison and the replacement happen there.
    const std::uint32_t id = clock.id;
    const UsbIds address = clock.usbIds;
    CallInGuiThread(
        [this, id, address, items = std::move(items)]() mutable
        {
            const SUSBParameterInfo& current = parameters.GetParamById(id);
            const auto index =
                static_cast<std::int64_t>(GetScaledParamValue(current, current.value.GetFloat()));
            if (index >= 0 && index < static_cast<std::int64_t>(items.size()))
            {
                std::string& text = items[static_cast<std::size_t>(index)];
                const auto cut = text.find('(');
                if (cut != std::string::npos)
                    text.erase(cut);
            }
            if (items == current.items)
                return;
            for (const auto& entry : parameters.GetDeviceParams())
            {
                const SUSBParameterInfo& info = entry.second;
                if (info.usbIds.type == kClockKind && info.usbIds.interfaceId == address.interfaceId &&
                    info.usbIds.entityId == address.entityId)
                {
                    parameters.GetParamById(info.id).items = items;
                    break;
                }
            }
            UpdateParamInGuiThread(id, parameters.GetParamById(id).value.GetFloat(), {}, true);
        });
}

USB::UniqueDeviceIdentifier SonicloomController::GetCurrentDevice() const
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    return currentDevice;
}

void SonicloomController::SetCurrentDevice(const USB::UniqueDeviceIdentifier& device)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    currentDevice = device;
}

std::weak_ptr<SonicLoomLib::SLDevice> SonicloomController::GetCurrentDeviceReference() const
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    return currentDeviceReference;
}

void SonicloomController::SetCurrentDeviceReference(std::weak_ptr<SonicLoomLib::SLDevice> device)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    currentDeviceReference = std::move(device);
}

std::shared_ptr<IDeviceStateController> SonicloomController::CurrentStateController() const
{
    std::lock_guard<std::mutex> lock(senderMutex);
    return stateController;
}

void SonicloomController::StopStateControllerTasks()
{
    // Stopped outside the lock: a task being waited for may need the GUI thread, whose hand-offs
    // take it.
    if (const auto current = CurrentStateController())
        current->StopTasks();
}

void SonicloomController::DetachStateControllerFromDevice()
{
    const auto current = CurrentStateController();
    if (!current)
        return;
    if (const auto device = GetCurrentDeviceReference().lock())
        device->RemoveListener(current.get());
}

void SonicloomController::StopDevicePolling()
{
    if (const auto device = GetCurrentDeviceReference().lock())
        device->StopPolling();
    StopStateControllerTasks();
}

std::optional<std::uint32_t> SonicloomController::FindParamId(std::string_view name) const
{
    try
    {
        return parameters.GetParamByName(name).id;
    }
    catch (const std::out_of_range&)
    {
        return std::nullopt;
    }
}

void SonicloomController::UpdateFirmwareVersionParams(bool inGuiThread)
{
    std::string version;
    bool productionFirmware = false;
    if (const auto device = GetCurrentDeviceReference().lock())
    {
        USB::libusb_device_descriptor descriptor{};
        if (device->GetDeviceDescriptor(descriptor) == USB::Success)
        {
            version = FirmwareVersionText(descriptor.bcdDevice);
            productionFirmware =
                IsProductionFirmware(static_cast<std::uint16_t>(device->GetUid().pid), descriptor.bcdDevice);
        }
    }
    // A model whose description lacks either parameter does not show it: nothing to set.
    if (const auto id = FindParamId("Production Firmware"); id && productionFirmware)
    {
        if (inGuiThread)
            UpdateParamInGuiThread(*id, 1.0f, {}, true);
        else
            parameters.SetParamValue(*id, true, 1.0f);
    }
    if (const auto id = FindParamId("Firmware Version"))
    {
        if (inGuiThread)
            UpdateParamInGuiThread(*id, version);
        else
            parameters.SetParamValue(*id, version.c_str(), true);
    }
}

} // namespace Corvane::SonicLoom
