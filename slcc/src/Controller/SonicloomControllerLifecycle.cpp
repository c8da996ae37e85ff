// The controller's start-up, sleep and wake, the agent's switch-device command and the names it
// answers with.
#include "slcc/src/Controller/SonicloomController.h"

#include "basictools/Resources.h"
#include "devicelib/ProductIds.h"
#include "ipc/ActivateWindowCommand.h"
#include "ipc/IPCServer.h"
#include "ipc/SwitchDeviceCommand.h"
#include "ipc/VTCDispatcher.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "ipc/VTCReply.h"
#include "logging/Log.h"
#include "platform/power/SystemPowerCallback.h"
#include "slcc/src/Controller/ActivateApplication.h"

#include <boost/property_tree/ptree.hpp>

#include <thread>

namespace Corvane::SonicLoom
{
namespace
{
constexpr const char* kLastConnectedDevice = "LastConnectedDevice";
constexpr std::chrono::milliseconds kWakeReopenDelay{250};
constexpr std::chrono::milliseconds kSwitchCheckPeriod{100};
constexpr int kSwitchChecks = 5;
} // namespace

void SonicloomController::Init(const std::string& serial, bool firmwareOnly_, bool third)
{
    firmwareOnly = firmwareOnly_;
    InitSleepModeHandler();
    LoadPreferences();
    SonicloomControllerBase::Init(serial, firmwareOnly_, third);
    // The device selection is a list whose items come from the connected interfaces; until they are
    // read it holds one empty item, so that its combo box binds to it as to a list.
    if (const auto id = FindParamId("BASE_Device Selection"))
    {
        SUSBParameterInfo& selection = parameters.GetParamById(*id);
        selection.itemListUsed = true;
        if (selection.items.empty())
            selection.items.emplace_back();
    }
    std::string layout;
    if (CSingleton<Resources>::getInstance()->GetFilePath("gui_base.xml", layout) && mainView)
        mainView->LoadUI(layout);
    ReadDeviceIdentifiers();
    {
        std::lock_guard<std::mutex> lock(listsMutex);
        connectedDevices.clear();
    }
    RefreshDeviceList(USB::UniqueDeviceIdentifier());
    ChooseAndOpenDevice(serial);
    ActivateApplication();
}

void SonicloomController::ChooseAndOpenDevice(const std::string& serial)
{
    std::vector<USB::UniqueDeviceIdentifier> devices;
    {
        std::lock_guard<std::mutex> lock(listsMutex);
        devices = connectedDevices;
    }
    if (devices.empty())
    {
        if (!deviceFolders.empty())
            LoadUIForDeviceInGuiThread(deviceFolders.begin()->first);
        return;
    }
    std::optional<std::size_t> chosen;
    if (!serial.empty())
        for (std::size_t i = 0; i < devices.size() && !chosen; ++i)
            if (devices[i].serial == serial)
                chosen = i;
    if (!chosen)
    {
        for (const PreferenceEntry& entry : preferences->GetPrefs())
        {
            if (entry.name != kLastConnectedDevice)
                continue;
            WriteLog("init", ELogLevel::Notice, "Last device serial number connected is ", entry.value);
            for (std::size_t i = 0; i < devices.size() && !chosen; ++i)
                if (devices[i].uid == entry.value)
                    chosen = i;
            if (chosen)
            {
                WriteLog("init", ELogLevel::Notice, "Device found, use it as default");
                // The combo box's value is normalised over its items, as the user's picks are.
                const float value = devices.size() <= 1 ? 0.0f
                                                        : static_cast<float>(*chosen) /
                                                              static_cast<float>(devices.size() - 1);
                if (const auto id = FindParamId("BASE_Device Selection"))
                    UpdateParamInGuiThread(*id, value, {}, true);
            }
            break;
        }
    }
    if (!chosen)
    {
        WriteLog("init", ELogLevel::Notice, "Last connected device not found.");
        chosen = 0;
    }
    RefreshDeviceList(devices[*chosen]);
    OpenDeviceInGuiThread(devices[*chosen]);
}

void SonicloomController::InitSleepModeHandler()
{
    if (!powerHandlers.empty())
        return;
    using Event = SystemPowerCallback::Event;
    powerHandlers.push_back(SystemPowerCallback::Add(Event::SystemWillSleep,
                                                     [this]
                                                     {
                                                         // Torn down as if unplugged; the identifier stays
                                                         // for the re-open after waking.
                                                         const USB::UniqueDeviceIdentifier kept =
                                                             GetCurrentDevice();
                                                         DeviceConnectionChanged(kept, false);
                                                         SetCurrentDevice(kept);
                                                         sleeping = true;
                                                     }));
    powerHandlers.push_back(SystemPowerCallback::Add(Event::SystemWillPowerOn, [this] { sleeping = false; }));
    powerHandlers.push_back(SystemPowerCallback::Add(
        Event::SystemHasPoweredOn,
        [this]
        {
            WriteLog("common", ELogLevel::Notice, "Back from sleep mode (HasPowered). Re-opening device.");
            // The delay starts on the GUI thread, which owns the timers.
            CallInGuiThread(
                [this] {
                    CallInGuiThreadAfter(kWakeReopenDelay,
                                         [this] { OpenDeviceInGuiThread(GetCurrentDevice()); });
                });
        }));
}

bool SonicloomController::StartIpcServer()
{
    using boost::property_tree::ptree;
    auto dispatcher = std::make_shared<IPC::VTCDispatcher>("SlccAgentClient");
    dispatcher->On(IPC::SwitchDeviceCommand::TypeName(),
                   [this](const std::shared_ptr<IPC::IMessageServer::Session>& session, const ptree& tree,
                          const IPC::VTCMessage&, bool)
                   {
                       try
                       {
                           OnSwitchDevice(*session, IPC::SwitchDeviceCommand(tree).GetDevice());
                       }
                       catch (const std::exception&)
                       {
                           WriteLog("internal", ELogLevel::Error,
                                    "Failed to reply. This will cause a timeout.");
                       }
                   });
    // The agent's stand-in for activating the application: the window comes to the front.
    dispatcher->On(IPC::ActivateWindowCommand::TypeName(),
                   [this](const std::shared_ptr<IPC::IMessageServer::Session>&, const ptree&,
                          const IPC::VTCMessage&, bool) { CallInGuiThread([] { ActivateApplication(); }); });
    ipcServer = std::make_unique<IPC::IPCServer>("SlccServer", IPC::IPCServer::TransportSocket);
    return ipcServer->Start([dispatcher](std::shared_ptr<IPC::IMessageServer::Session> session,
                                         const std::string& text, bool wantsReply)
                            { dispatcher->Handle(session, text, wantsReply); });
}

void SonicloomController::OnSwitchDevice(IPC::IMessageServer::Session& session,
                                         const USB::UniqueDeviceIdentifier& device)
{
    // Sent whether the client waits for it or not.
    const auto reply = [&](bool switched)
    {
        const std::int64_t now = IPC::VTCMessage::CurrentTimestamp();
        session.Send(switched
                         ? IPC::VTCReply(IPC::SwitchDeviceCommand::TypeName(), now).Serialize()
                         : IPC::VTCReply(IPC::VTCNames::kErrorType, true, "switch_failed", now).Serialize());
    };
    if (device == GetCurrentDevice())
    {
        reply(true);
        return;
    }
    OpenDeviceInGuiThread(device);
    UpdateDeviceCombo(device);
    for (int check = 0; check < kSwitchChecks; ++check)
    {
        std::this_thread::sleep_for(kSwitchCheckPeriod);
        if (device == GetCurrentDevice())
        {
            reply(true);
            return;
        }
    }
    reply(false);
}

std::string SonicloomController::GetManualName() const
{
    switch (GetCurrentDevice().pid)
    {
    case SonicLoomLib::ProductIds::kFourChannel:
        return "SLCC_SL4_manual_2.0";
    case SonicLoomLib::ProductIds::kRack:
        return "SLCC_Zentor_manual_1.1.6";
    default:
        return "SLCC_Manual_2_1_3";
    }
}

} // namespace Corvane::SonicLoom
