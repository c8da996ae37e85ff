#pragma once
// The background agent's controller: follows the connected interfaces like the control center
// (same controller base), keeps a front-panel watcher per interface that has one, hosts the HTTP
// API over the device manager with its event pump, advertises it over DNS-SD and answers the
// control center's commands on the agent's IPC server.
#include "agent/src/AgentStateTimings.h"
#include "agent/src/DnsServiceAdvertiser.h"
#include "agent/src/HttpApiHost.h"
#include "ipc/IMessageServer.h"
#include "slcc/src/Controller/SonicloomControllerBase.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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
namespace SonicLoom
{
class IDeviceStateController;
class SonicloomController;
} // namespace SonicLoom

class SonicLoomAgentController : public SonicLoom::SonicloomControllerBase
{
public:
    struct Options
    {
        std::string httpApiFolder; // empty: found through the resource folders
        std::string ipcServerName = "SlccAgentServer";
        std::chrono::milliseconds pumpPeriod{200};
        std::chrono::microseconds heartbeatInterval = HttpApiHost::HeartbeatInterval;
        AgentStateTimings timings;
    };

    // The interfaces the agent follows, 0 among them.
    static const std::set<std::uint16_t> AgentProductIds;
    static const char* const ServiceName;

    SonicLoomAgentController();
    explicit SonicLoomAgentController(Options options);
    ~SonicLoomAgentController() override;

    // Opens the connected interfaces, starts the HTTP hosting over the device manager, the
    // advertisement, the IPC server and, when the interfaces qualify, the event thread.
    void Init(const std::string& commandLine, bool first, bool second) override;
    // On the device manager's thread.
    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) override;
    // Opens one connected interface: its front-panel watcher (if its model has one), listener, polling.
    void OpenDevice(const USB::UniqueDeviceIdentifier& id);
    void CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice> device,
                               USBParameterDescriptors& parameters) override;

    // The control center's commands, as the IPC server hands them over.
    void OnIpcMessage(std::shared_ptr<IPC::IMessageServer::Session> session, const std::string& text,
                      bool wantsReply);

    // The event stream serves one interface: one 44804, or at most two of the rack's ids
    // (44832, 44833). `productIds` are the connected interfaces' ids in identifier order.
    static bool ShouldRunEventThread(const std::vector<std::uint16_t>& productIds);
    // The rule for the interfaces the device manager lists now.
    bool ShouldRunEventThread() const;
    // Starts or stops the event thread as the rule says for these interfaces.
    void UpdateEventThread(const std::vector<std::uint16_t>& productIds);
    bool IsEventThreadRunning() const { return eventThreadRunning; }

    // The opened interfaces and whether each has a front-panel watcher.
    std::map<USB::UniqueDeviceIdentifier, bool> GetOpenedDevices() const;
    HttpApiHost& GetHttpApi() { return *httpApi; }

private:
    using StateControllers =
        std::map<USB::UniqueDeviceIdentifier, std::unique_ptr<SonicLoom::IDeviceStateController>>;

    void RunEventLoop();
    void Advertise(int port);
    void StopEventThread();
    // Destroys the controllers taken out of the map, outside the lock: a watcher may be waiting for
    // its front-panel action to end.
    void DestroyRetired();

    Options options;
    // Serialises start-up, connection changes and commands over the state below.
    mutable std::mutex lock;
    // What the watchers need of a control-center controller: the base they are built on and the
    // user's preferences, read but never written. One for all, living longer than they do.
    std::unique_ptr<SonicLoom::SonicloomController> watcherController;
    StateControllers stateControllers;
    std::vector<std::unique_ptr<SonicLoom::IDeviceStateController>> retired;
    // Connection changes count from the moment Init lists the devices: until then the base
    // parameters they need may still be loading, and Init opens what is connected by then.
    bool followingDevices = false;
    bool shuttingDown = false;
    std::unique_ptr<HttpApiHost> httpApi;
    std::unique_ptr<IPC::IPCServer> ipcServer;
    std::unique_ptr<IPC::VTCDispatcher> dispatcher;
    DnsServiceAdvertiser responder;
    std::atomic<bool> eventThreadRunning{false};
    // Wakes the event thread from its pause when it is told to stop.
    std::mutex pauseMutex;
    std::condition_variable pauseWake;
    std::thread eventThread;
};

} // namespace Corvane
