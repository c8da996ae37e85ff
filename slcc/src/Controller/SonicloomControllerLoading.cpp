// Turning a chosen interface into an operable page: the device made current, its model's
// parameters and page loaded, its state controller created, its stored settings restored, the
// no-device panel kept up to date. Everything here runs on the GUI thread.
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/Controller/PresetFileManager.h"

#include "basictools/Resources.h"
#include "basictools/SourceFile.h"
#include "corvaneusblib/src/AudioRequestCodes.h"
#include "devicelib/LegacyDevice.h"
#include "devicelib/ProductIds.h"
#include "devicelib/SLDevice.h"
#include "localization/src/RuntimeTextTranslation.h"
#include "logging/Log.h"
#include "slcc/src/Controller/USBParameterLoader.h"
#include "slcc/src/devices/IDeviceStateController.h"
#include "slcc/src/devices/StateControllerFactory.h"

#include <filesystem>
#include <stdexcept>

namespace Corvane::SonicLoom
{
namespace
{
// The serial number the two-channel model keeps in its memory; empty when the read fails.
std::string ReadStoredSerial(SonicLoomLib::LegacyDevice& device)
{
    std::uint8_t buffer[16] = {};
    unsigned transferred = 0;
    device.GetAudioEntityMemory(70, 1541, sizeof buffer, buffer, transferred, 500, USB::Mem);
    const auto* text = reinterpret_cast<const char*>(buffer);
    return std::string(text, strnlen(text, sizeof buffer));
}

bool HasAudioInterface(const std::weak_ptr<SonicLoomLib::SLDevice>& device)
{
    return SonicLoomLib::SLDevice::HasAudioInterface(device);
}
} // namespace

void SonicloomController::OpenDeviceInGuiThread(const USB::UniqueDeviceIdentifier& device)
{
    CallInGuiThread([this, device] { OpenDevice(device, true); });
}

void SonicloomController::LoadUIForDeviceInGuiThread(const USB::DeviceIdentifier& type)
{
    CallInGuiThread([this, type] { LoadUIForDevice(type, false); });
}

void SonicloomController::OpenDevice(const USB::UniqueDeviceIdentifier& device, bool retry)
{
    if (!deviceManager)
        return;
    StopStateControllerTasks();
    {
        std::lock_guard<std::mutex> lock(senderMutex);
        senderQueue.clear();
    }
    DetachStateControllerFromDevice();

    std::weak_ptr<SonicLoomLib::SLDevice> reference;
    for (const auto& entry : deviceManager->GetDeviceList())
        if (entry.first == device && entry.second)
        {
            reference = entry.second;
            break;
        }
    SetCurrentDeviceReference(reference);
    if (!HasAudioInterface(reference))
    {
        WriteLog("parameters", ELogLevel::Info, "Could not open the device ", device.ToString(),
                 ": not ready yet");
        UpdateNoDevicePanel();
        return;
    }

    const USB::UniqueDeviceIdentifier previous = GetCurrentDevice();
    USB::UniqueDeviceIdentifier current = device;
    if (device.pid == SonicLoomLib::ProductIds::kTwoChannel)
        if (const auto opened = reference.lock())
            if (auto* legacy = dynamic_cast<SonicLoomLib::LegacyDevice*>(opened.get()))
                current.serial = ReadStoredSerial(*legacy);
    SetCurrentDevice(current);

    try
    {
        LoadUIForDevice(USB::DeviceIdentifier(current.vid, current.pid), false);
        USB::IDeviceManager* usb = deviceManager->GetDeviceManager();
        if (usb != nullptr && !usb->IsInDfuMode() && previous.uid != current.uid)
        {
            lastShownFirmwareVersion.clear();
            UpdateParamInGuiThread(parameters.GetParamByName("Last Shown Firmware Version").id, "0.0.0");
        }
        ApplyDevicePreferences();
    }
    catch (const std::out_of_range&)
    {
        WriteLog("parameters", ELogLevel::Error, "Could load param file for device ", device.ToString(),
                 ": not in supported devices.");
        UpdateNoDevicePanel();
        return;
    }

    if (!HasAudioInterface(GetCurrentDeviceReference()) && retry)
        OpenDevice(device, false);

    if (!loadingScreenHeld)
        if (const auto id = FindParamId("BASE_Show_Loading_Screen"))
            UpdateParamInGuiThread(*id, 0.0f, {}, true);
    if (const auto id = FindParamId("Currently Upgrading"))
        UpdateParamInGuiThread(*id, 0.0f, {}, true);
}

void SonicloomController::LoadUIForDevice(const USB::DeviceIdentifier& type, bool force)
{
    try
    {
        const std::string folder = deviceFolders.at(type);
        const std::string path = folder + "/param.xml";
        const bool reload = force || path != loadedParamFile;
        if (reload && mainView)
            mainView->ReleaseDeviceUI();
        LoadUSBParams(path, reload, GetCurrentDeviceReference());
        presetFiles->SetDeviceType(type.pid);

        std::shared_ptr<IDeviceStateController> current = CurrentStateController();
        if (HasAudioInterface(GetCurrentDeviceReference()))
        {
            UpdateParamInGuiThread(parameters.GetParamByName("ASIO Enabled").id, 0.0f, {}, true);
            if (current)
                current->ReadFullDeviceState();
        }
        if (reload && mainView)
        {
            const SUSBParameterInfo& size = parameters.GetParamByName("BASE_Size");
            if (!size.items.empty())
            {
                const float value = std::clamp(size.value.GetFloat(), 0.0f, 1.0f);
                mainView->SelectGuiSize(
                    size.items[static_cast<std::size_t>(static_cast<float>(size.items.size() - 1) * value)]);
            }
            mainView->BuildDeviceUI(folder + "/gui" + std::filesystem::path(path).extension().string());
            parameters.RefreshDeviceViews();
            OnDeviceUiLoaded();
        }
        if (current)
            current->SetInitDone();
        UpdateFirmwareVersionParams(true);
        UpdateNoDevicePanel();
        if (mainView && GetCurrentDevice().pid == SonicLoomLib::ProductIds::kTwoChannel)
            mainView->ShowFirmwareWarning("Please make sure the SonicLoom power supply is connected to the unit "
                                          "and your speakers are unplugged");
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, error.what());
        WriteLog("parameters", ELogLevel::Error, "Couldn't load param file for device ", type.ToString(),
                 ": not in supported devices.");
    }
}

void SonicloomController::LoadUSBParams(const std::string& path, bool reload,
                                        std::weak_ptr<SonicLoomLib::SLDevice> device)
{
    if (reload)
    {
        bool loaded = false;
        {
            // The sender never sends an item of the previous device into the new tables.
            std::lock_guard<std::mutex> lock(senderMutex);
            loadedParamFile = path;
            loaded = parameters.LoadDeviceParameters(path);
        }
        if (!loaded)
        {
            WriteLog("parameters", ELogLevel::Error, "Condition failed  => ", "isCorrect", "\nin file : ",
                     "SonicloomController", ":", 1757, "\n", "Load parameters failed for file ", path);
            WriteLog("init", ELogLevel::Error, "USB Parameters were not loaded");
        }
    }
    if (!device.expired())
    {
        DetachStateControllerFromDevice();
        USB::IDeviceManager* usb = deviceManager ? deviceManager->GetDeviceManager() : nullptr;
        if (usb != nullptr && usb->IsInDfuMode())
            return;
    }
    CreateStateController(device, parameters);
    if (reload)
        ApplyDevicePreferences();
    if (const auto opened = device.lock())
        if (const auto current = CurrentStateController())
            opened->AddListener(current.get());
}

void SonicloomController::CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice> device,
                                                USBParameterDescriptors& descriptions)
{
    const auto opened = device.lock();
    if (!opened)
        return;
    const USB::UniqueDeviceIdentifier uid = opened->GetUid();
    USB::IDeviceManager* usb = deviceManager ? deviceManager->GetDeviceManager() : nullptr;
    if (usb == nullptr || usb->IsInDfuMode())
        return;
    opened->StopPolling();
    if (const auto current = CurrentStateController())
        opened->RemoveListener(current.get());
    SetStateController(nullptr);
    SetStateController(
        MakeDeviceStateController(static_cast<std::uint16_t>(uid.pid), *this, opened, descriptions));
}

void SonicloomController::ApplyDevicePreferences()
{
    const std::string key = GetDevicePreferenceKey();
    for (const PreferenceEntry& entry : preferences->GetPrefs())
    {
        if (entry.device && *entry.device != key)
            continue;
        const SUSBParameterInfo* info = nullptr;
        try
        {
            info = &parameters.GetParamByName(entry.name);
        }
        catch (const std::out_of_range&)
        {
            continue;
        }
        if ((info->flags & SUSBParameterInfo::kFlagStartUpOnly) != 0 && initialised)
            continue;
        const std::uint32_t id = info->id;
        if (info->value.GetType() == ParamValue::kType_Float)
        {
            float value = 0.0f;
            try
            {
                value = std::stof(entry.value);
            }
            catch (const std::invalid_argument&)
            {
                WriteLog("internal", ELogLevel::Warning, "Preference value convertion failed for param ", id);
                continue;
            }
            catch (const std::out_of_range&)
            {
                // A number beyond a float is as unusable as no number.
                WriteLog("internal", ELogLevel::Warning, "Preference value convertion failed for param ", id);
                continue;
            }
            SetParamValueAndNotify(id, true, value);
        }
        else
        {
            parameters.SetParamValue(id, entry.value, true);
            OnParamValueChanged(id, entry.value, true, 0.0f);
        }
    }
}

void SonicloomController::UpdateNoDevicePanel()
{
    try
    {
        if (parameters.GetParamByName("Currently Upgrading").value.GetFloat() > 0.0f)
        {
            if (mainView)
                mainView->ShowNoDevice(false, {});
            return;
        }
    }
    catch (const std::out_of_range& error)
    {
        WriteLog("parameters", ELogLevel::Error, error.what());
    }
    if (!mainView)
        return;
    const std::string folder = parameters.GetParamFolderName();
    const std::string key =
        (deviceFolders.size() < 2 ? "please_connect_{" : "please_connect_or_{") + folder + "}";
    const std::string text = RuntimeTextTranslation::GetTranslation(key.c_str(), key.size());
    const bool show = !HasAudioInterface(GetCurrentDeviceReference()) && folder != "NoDevice";
    mainView->ShowNoDevice(show, text);
}

void SonicloomController::ReloadBaseUiInGuiThread()
{
    CallInGuiThread(
        [this]
        {
            if (!mainView)
                return;
            mainView->ReleaseDeviceUI();
            mainView->ReleaseBaseUI();
            auto* resources = CSingleton<Resources>::getInstance();
            std::string folder;
            resources->FindFileInPaths("gui_base.xml", folder, true, resources->GetResourcesFolder(),
                                       resources->GetSearchFolders(), false);
            // A reload that finds no base layout keeps the resources folder it had.
            if (!folder.empty())
                resources->SetResourcesFolder(folder);
            std::string layout;
            resources->GetFilePath("gui_base.xml", layout);
            if (!parameters.LoadBaseParameters())
            {
                WriteLog("init", ELogLevel::Error, "Parameters in param_base.xml were not loaded: Parse error.");
                return;
            }
            mainView->LoadUI(layout);
            ReadDeviceIdentifiers();
            {
                std::lock_guard<std::mutex> lock(listsMutex);
                connectedDevices.clear();
            }
            RefreshDeviceList(USB::UniqueDeviceIdentifier());
            const USB::UniqueDeviceIdentifier current = GetCurrentDevice();
            if (!current.uid.empty())
                LoadUIForDevice(USB::DeviceIdentifier(current.vid, current.pid), true);
            else
                LoadUIForDevice(USB::DeviceIdentifier(0, 0), true);
        });
}

} // namespace Corvane::SonicLoom
