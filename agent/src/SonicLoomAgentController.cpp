#include "agent/src/SonicLoomAgentController.h"

#include "agent/src/AgentDeviceStateController.h"
#include "agent/src/RackFrontPanelWatcher.h"
#include "devicelib/ProductIds.h"
#include "devicelib/SLDevice.h"
#include "devicelib/SLSSDevice.h"
#include "ipc/IPCServer.h"
#include "ipc/StartHttpServerCommand.h"
#include "ipc/StopHttpServerCommand.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/SwitchHttpPortReply.h"
#include "ipc/VTCDispatcher.h"
#include "ipc/VTCMessage.h"
#include "ipc/VTCNames.h"
#include "logging/Log.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/devices/IDeviceStateController.h"

#include <boost/property_tree/ptree.hpp>

#include <sstream>

namespace Corvane
{
namespace
{
} // namespace

const std::set<std::uint16_t> SonicLoomAgentController::AgentProductIds = {
    0,
    SonicLoomLib::ProductIds::kTwoChannel,
    SonicLoomLib::ProductIds::kFourChannel,
    SonicLoomLib::ProductIds::kExtended,
    SonicLoomLib::ProductIds::kRack,
    SonicLoomLib::ProductIds::kRackControl};
const char* const SonicLoomAgentController::ServiceName = "sonicloomhttp";

SonicLoomAgentController::SonicLoomAgentController() : SonicLoomAgentController(Options{}) {}

SonicLoomAgentController::SonicLoomAgentController(Options options_)
    : SonicloomControllerBase(AgentProductIds, SonicLoom::PreferencesType::ReadWrite, "tmp/sl.pref.xml"),
      options(std::move(options_)),
      watcherController(std::make_unique<SonicLoom::SonicloomController>(
          AgentProductIds, SonicLoom::PreferencesType::LoadOnly, "tmp/sl.pref.xml")),
      httpApi(std::make_unique<HttpApiHost>(1, options.httpApiFolder)),
      ipcServer(std::make_unique<IPC::IPCServer>(options.ipcServerName, IPC::IPCServer::TransportSocket)),
      dispatcher(std::make_unique<IPC::VTCDispatcher>("SlccClient"))
{
    httpApi->SetHeartbeatInterval(options.heartbeatInterval);
    using boost::property_tree::ptree;
    using Session = std::shared_ptr<IPC::IMessageServer::Session>;
    dispatcher->On(IPC::SwitchHttpPortCommand::TypeName(),
                   [this](const Session& session, const ptree& tree, const IPC::VTCMessage&, bool wantsReply)
                   {
                       const IPC::SwitchHttpPortCommand command(tree);
                       // A port that is missing or no port number must not move the server.
                       if (!command.IsValid())
                       {
                           WriteLog("internal", ELogLevel::Error, "Received message is invalid.");
                           if (wantsReply)
                               IPC::VTCDispatcher::SendError(*session, IPC::VTCNames::kInvalidMessage);
                           return;
                       }
                       const int requested = command.GetPort();
                       std::lock_guard<std::mutex> guard(lock);
                       const int active = httpApi->GetActivePort();
                       int result = requested;
                       if (active == 0 || requested != active)
                       {
                           if (httpApi->IsServerRunning())
                           {
                               httpApi->SetHttpApiConfigEnabled(false);
                               httpApi->StopServer();
                           }
                           // A server that would not stop keeps its port: report that one.
                           if (httpApi->IsServerRunning())
                               result = httpApi->GetActivePort();
                           else
                               result = httpApi->StartServer(requested, false);
                           responder.StopAdvertising();
                           if (result != 0)
                               Advertise(result);
                       }
                       const IPC::SwitchHttpPortReply reply(result, result == 0,
                                                            result == 0 ? "port_switch_failed" : "",
                                                            IPC::VTCMessage::CurrentTimestamp());
                       session->Send(reply.Serialize());
                   });
    dispatcher->On(IPC::StartHttpServerCommand::TypeName(),
                   [this](const Session&, const ptree&, const IPC::VTCMessage&, bool)
                   {
                       std::lock_guard<std::mutex> guard(lock);
                       const int port = httpApi->StartServer(-1, true);
                       if (port != 0)
                           Advertise(port);
                   });
    dispatcher->On(IPC::StopHttpServerCommand::TypeName(),
                   [this](const Session&, const ptree&, const IPC::VTCMessage&, bool)
                   {
                       std::lock_guard<std::mutex> guard(lock);
                       responder.StopAdvertising();
                       httpApi->SetHttpApiConfigEnabled(false);
                       httpApi->StopServer();
                   });
}

SonicLoomAgentController::~SonicLoomAgentController()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // Connection changes that come from now on change nothing.
        shuttingDown = true;
        StopEventThread();
    }
    // The IPC handlers advertise and withdraw too: they have ended before the record goes.
    ipcServer->Stop();
    responder.StopAdvertising();
    {
        std::lock_guard<std::mutex> guard(lock);
        httpApi->SetHttpApiConfigEnabled(false);
        httpApi->StopServer();
        // The service holds the device manager: it goes first.
        httpApi.reset();
        for (auto& [id, controller] : stateControllers)
            retired.push_back(std::move(controller));
        stateControllers.clear();
    }
    DestroyRetired();
    // Not under the lock: the manager waits for its notification thread, which may want it.
    ReleaseDeviceManager();
}

void SonicLoomAgentController::Init(const std::string& commandLine, bool first, bool second)
{
    // Reads the device types, creates the device manager and loads the base parameters.
    SonicloomControllerBase::Init(commandLine, first, second);
    {
        std::lock_guard<std::mutex> guard(lock);
        followingDevices = true;
        connectedDevices.clear();
        if (deviceManager)
            RefreshDeviceList({});
        for (const auto& id : connectedDevices)
            if (deviceFolders.count(USB::DeviceIdentifier(id.vid, id.pid)) != 0)
                OpenDevice(id);

        const int port = httpApi->Start(deviceManager.get());
        if (port != -1 && port != 0)
            Advertise(port);
    }
    ipcServer->Start([this](std::shared_ptr<IPC::IMessageServer::Session> session, const std::string& text,
                            bool wantsReply) { OnIpcMessage(std::move(session), text, wantsReply); });
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ShouldRunEventThread() && !eventThreadRunning)
        {
            eventThreadRunning = true;
            if (!eventThread.joinable())
                eventThread = std::thread([this] { RunEventLoop(); });
        }
    }
    DestroyRetired();
}

void SonicLoomAgentController::DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (shuttingDown || !followingDevices)
            return;
        if (connected)
        {
            if (deviceFolders.count(USB::DeviceIdentifier(id.vid, id.pid)) != 0)
                OpenDevice(id);
        }
        else
        {
            for (auto it = stateControllers.begin(); it != stateControllers.end(); ++it)
            {
                if (it->first.uid == id.uid)
                {
                    retired.push_back(std::move(it->second));
                    stateControllers.erase(it);
                    break;
                }
            }
        }
        RefreshDeviceList({});
        const bool run = ShouldRunEventThread();
        if (run && !eventThreadRunning)
        {
            if (eventThread.joinable())
                eventThread.join();
            eventThreadRunning = true;
            eventThread = std::thread([this] { RunEventLoop(); });
        }
        else if (!run && eventThreadRunning)
            StopEventThread();
    }
    DestroyRetired();
}

void SonicLoomAgentController::OpenDevice(const USB::UniqueDeviceIdentifier& id)
{
    std::weak_ptr<SonicLoomLib::SLDevice> device;
    if (deviceManager)
        for (const auto& [entryId, entryDevice] : deviceManager->GetDeviceList())
            if (entryId == id)
            {
                device = entryDevice;
                break;
            }
    CreateStateController(device, parameters);
    if (const auto locked = device.lock())
    {
        auto& controller = stateControllers[locked->GetUid()];
        if (controller)
            locked->AddListener(controller.get());
        locked->StartPolling();
        return;
    }
    std::ostringstream text;
    text << id;
    WriteLog("parameters", ELogLevel::Info, "Could not open the device ", text.str(), ": not ready yet");
}

void SonicLoomAgentController::CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice> device,
                                                     USBParameterDescriptors& descriptors)
{
    const auto locked = device.lock();
    if (!locked)
        return;
    const USB::UniqueDeviceIdentifier id = locked->GetUid();
    const bool hasAudio = SonicLoomLib::SLDevice::HasAudioInterface(device);
    std::unique_ptr<SonicLoom::IDeviceStateController> made;
    switch (id.pid)
    {
    case SonicLoomLib::ProductIds::kTwoChannel:
    case SonicLoomLib::ProductIds::kFourChannel:
    case SonicLoomLib::ProductIds::kExtended:
    {
        auto watcher = std::make_unique<AgentDeviceStateController>(locked, descriptors, *watcherController,
                                                                    options.timings);
        watcherController->InitSleepModeHandler();
        if (hasAudio)
            watcher->StartSetup();
        made = std::move(watcher);
        break;
    }
    case SonicLoomLib::SLSSDevice::kPid:
    {
        auto watcher = std::make_unique<RackFrontPanelWatcher<SonicLoomLib::SLSSDevice>>(
            locked, descriptors, *watcherController, options.timings);
        if (hasAudio)
            watcher->ReadFullDeviceState();
        made = std::move(watcher);
        break;
    }
    default:
        return;
    }
    auto& slot = stateControllers[id];
    // The one replaced goes before the new one is attached: its destruction clears the device's
    // notifications and stops its polling.
    if (slot)
    {
        auto old = std::move(slot);
        old.reset();
    }
    slot = std::move(made);
}

void SonicLoomAgentController::DestroyRetired()
{
    std::vector<std::unique_ptr<SonicLoom::IDeviceStateController>> gone;
    {
        std::lock_guard<std::mutex> guard(lock);
        gone.swap(retired);
    }
    gone.clear();
}

std::map<USB::UniqueDeviceIdentifier, bool> SonicLoomAgentController::GetOpenedDevices() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::map<USB::UniqueDeviceIdentifier, bool> opened;
    for (const auto& [id, controller] : stateControllers)
        opened[id] = controller != nullptr;
    return opened;
}

void SonicLoomAgentController::Advertise(int port)
{
    responder.Advertise(ServiceName, static_cast<std::uint16_t>(port));
}

void SonicLoomAgentController::OnIpcMessage(std::shared_ptr<IPC::IMessageServer::Session> session,
                                            const std::string& text, bool wantsReply)
{
    try
    {
        dispatcher->Handle(session, text, wantsReply);
    }
    catch (const std::exception& e)
    {
        WriteLog("internal", ELogLevel::Error, "Exception while processing interprocess message !!!!\n",
                 e.what());
    }
    catch (...)
    {
        WriteLog("internal", ELogLevel::Error, "Exception while processing interprocess message !!!!");
    }
}

bool SonicLoomAgentController::ShouldRunEventThread(const std::vector<std::uint16_t>& productIds)
{
    if (productIds.empty())
        return false;
    const std::size_t n = productIds.size();
    const std::uint16_t first = productIds.front();
    return (n == 1 && first == SonicLoomLib::ProductIds::kFourChannel) ||
           (n < 3 &&
            (first == SonicLoomLib::ProductIds::kRack || first == SonicLoomLib::ProductIds::kRackControl));
}

bool SonicLoomAgentController::ShouldRunEventThread() const
{
    if (!deviceManager)
        return false;
    std::vector<std::uint16_t> productIds;
    for (const auto& id : deviceManager->GetConnectedDevices())
        productIds.push_back(static_cast<std::uint16_t>(id.pid));
    return ShouldRunEventThread(productIds);
}

void SonicLoomAgentController::UpdateEventThread(const std::vector<std::uint16_t>& productIds)
{
    std::lock_guard<std::mutex> guard(lock);
    if (ShouldRunEventThread(productIds))
    {
        if (!eventThreadRunning)
        {
            if (eventThread.joinable())
                eventThread.join();
            eventThreadRunning = true;
            eventThread = std::thread([this] { RunEventLoop(); });
        }
    }
    else
        StopEventThread();
}

void SonicLoomAgentController::StopEventThread()
{
    {
        std::lock_guard<std::mutex> pause(pauseMutex);
        eventThreadRunning = false;
    }
    pauseWake.notify_all();
    if (eventThread.joinable())
        eventThread.join();
}

void SonicLoomAgentController::RunEventLoop()
{
    while (eventThreadRunning)
    {
        try
        {
            httpApi->PumpEvents();
        }
        catch (const std::exception& e)
        {
            WriteLog("agent", ELogLevel::Error, "Event pump failed: ", e.what());
        }
        std::unique_lock<std::mutex> pause(pauseMutex);
        pauseWake.wait_for(pause, options.pumpPeriod, [this] { return !eventThreadRunning; });
    }
}

} // namespace Corvane
