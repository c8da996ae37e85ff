#pragma once
// The background agent's controller: hosts the HTTP API and its event pump, advertises it over
// DNS-SD and answers the control center's commands on the agent's IPC server.
#include "agent/src/DnsServiceAdvertiser.h"
#include "agent/src/HttpApiHost.h"
#include "ipc/IMessageServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvane
{
namespace IPC
{
class IPCServer;
class VTCDispatcher;
} // namespace IPC

class SonicLoomAgentController
{
public:
    struct Options
    {
        std::string httpApiFolder; // empty: found through the resource folders
        std::string ipcServerName = "SlccAgentServer";
        std::chrono::milliseconds pumpPeriod{200};
    };

    SonicLoomAgentController();
    explicit SonicLoomAgentController(Options options);
    virtual ~SonicLoomAgentController();
    SonicLoomAgentController(const SonicLoomAgentController&) = delete;
    SonicLoomAgentController& operator=(const SonicLoomAgentController&) = delete;

    virtual void Init(const std::string& commandLine, bool first, bool second);

    // The control center's commands, as the IPC server hands them over.
    void OnIpcMessage(std::shared_ptr<IPC::IMessageServer::Session> session, const std::string& text,
                      bool wantsReply);

    // The event stream serves one interface: one 44804, or at most two of the rack's ids
    // (44832, 44833). `productIds` are the connected interfaces' ids in identifier order.
    static bool ShouldRunEventThread(const std::vector<std::uint16_t>& productIds);
    // Starts or stops the event thread as the rule says for these interfaces.
    void UpdateEventThread(const std::vector<std::uint16_t>& productIds);
    bool IsEventThreadRunning() const { return eventThreadRunning; }

    HttpApiHost& GetHttpApi() { return httpApi; }
    static const char* const ServiceName;

private:
    void RunEventLoop();
    void Advertise(int port);
    void StopEventThread();

    Options options;
    // Serialises the commands, the start-up and the connection changes on the shared state below.
    std::mutex lock;
    HttpApiHost httpApi;
    std::unique_ptr<IPC::IPCServer> ipcServer;
    std::unique_ptr<IPC::VTCDispatcher> dispatcher;
    DnsServiceAdvertiser responder;
    std::atomic<bool> eventThreadRunning{false};
    std::thread eventThread;
};

} // namespace Corvane
