#include "agent/src/SonicLoomAgentController.h"

#include "ipc/IPCServer.h"
#include "ipc/StartHttpServerCommand.h"
#include "ipc/StopHttpServerCommand.h"
#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/SwitchHttpPortReply.h"
#include "ipc/VTCDispatcher.h"
#include "ipc/VTCMessage.h"
#include "logging/CLog.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace
{
template <typename... Values> void LogInternal(const Values&... values)
{
    CSingleton<CLog>::getInstance()->buildLog("internal", ELogLevel::Error, values...);
}
} // namespace

const char* const SonicLoomAgentController::ServiceName = "sonicloomhttp";

SonicLoomAgentController::SonicLoomAgentController() : SonicLoomAgentController(Options{}) {}

SonicLoomAgentController::SonicLoomAgentController(Options options_)
    : options(std::move(options_)), httpApi(1, options.httpApiFolder),
      ipcServer(std::make_unique<IPC::IPCServer>(options.ipcServerName, IPC::IPCServer::TransportSocket)),
      dispatcher(std::make_unique<IPC::VTCDispatcher>("SlccClient"))
{
    using boost::property_tree::ptree;
    using Session = std::shared_ptr<IPC::IMessageServer::Session>;
    dispatcher->On(IPC::SwitchHttpPortCommand::TypeName(),
                   [this](const Session& session, const ptree& tree, const IPC::VTCMessage&, bool)
                   {
                       const IPC::SwitchHttpPortCommand command(tree);
                       const int requested = command.GetPort();
                       std::lock_guard<std::mutex> guard(lock);
                       const int active = httpApi.GetActivePort();
                       int result = requested;
                       if (active == 0 || requested != active)
                       {
                           if (httpApi.IsServerRunning())
                           {
                               httpApi.SetHttpApiConfigEnabled(false);
                               httpApi.StopServer();
                           }
                           // A server that would not stop keeps its port: report that one.
                           if (httpApi.IsServerRunning())
                               result = httpApi.GetActivePort();
                           else
                               result = httpApi.StartServer(requested, false);
                           if (result != 0)
                           {
                               responder.StopAdvertising();
                               Advertise(result);
                           }
                           else
                               responder.StopAdvertising();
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
                       const int port = httpApi.StartServer(-1, true);
                       if (port != 0)
                           Advertise(port);
                   });
    dispatcher->On(IPC::StopHttpServerCommand::TypeName(),
                   [this](const Session&, const ptree&, const IPC::VTCMessage&, bool)
                   {
                       std::lock_guard<std::mutex> guard(lock);
                       responder.StopAdvertising();
                       httpApi.SetHttpApiConfigEnabled(false);
                       httpApi.StopServer();
                   });
}

SonicLoomAgentController::~SonicLoomAgentController()
{
    StopEventThread();
    responder.StopAdvertising();
    ipcServer->Stop();
    std::lock_guard<std::mutex> guard(lock);
    httpApi.SetHttpApiConfigEnabled(false);
    httpApi.StopServer();
}

void SonicLoomAgentController::Init(const std::string&, bool, bool)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // The device manager is not part of this program yet: the service gets none.
        const int port = httpApi.Start(nullptr);
        if (port != -1 && port != 0)
            Advertise(port);
    }
    ipcServer->Start([this](std::shared_ptr<IPC::IMessageServer::Session> session, const std::string& text,
                            bool wantsReply) { OnIpcMessage(std::move(session), text, wantsReply); });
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
        LogInternal("Exception while processing interprocess message !!!!\n", e.what());
    }
    catch (...)
    {
        LogInternal("Exception while processing interprocess message !!!!");
    }
}

bool SonicLoomAgentController::ShouldRunEventThread(const std::vector<std::uint16_t>& productIds)
{
    if (productIds.empty())
        return false;
    const std::size_t n = productIds.size();
    const std::uint16_t first = productIds.front();
    return (n == 1 && first == 0xAF04) || (n < 3 && (first == 0xAF20 || first == 0xAF21));
}

void SonicLoomAgentController::UpdateEventThread(const std::vector<std::uint16_t>& productIds)
{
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
    eventThreadRunning = false;
    if (eventThread.joinable())
        eventThread.join();
}

void SonicLoomAgentController::RunEventLoop()
{
    while (eventThreadRunning)
    {
        try
        {
            httpApi.PumpEvents();
        }
        catch (const std::exception& e)
        {
            CSingleton<CLog>::getInstance()->buildLog("agent", ELogLevel::Error,
                                                      "Event pump failed: ", e.what());
        }
        std::this_thread::sleep_for(options.pumpPeriod);
    }
}

} // namespace Corvane
