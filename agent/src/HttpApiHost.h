#pragma once
// Hosts the HTTP API for the agent: loads the server and device-control plug-ins from the
// "httpapi" folder, plugs the service into the server, starts and moves the server as
// "config.json" and the control center's commands say, and pumps the service's updates into the
// event stream.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace Corvane
{
class DynamicLibrary;
namespace Companion
{
class IServer;
class IService;
} // namespace Companion
namespace SonicLoomLib
{
class SLManager;
}

class HttpApiHost
{
public:
    // `httpApiFolder` holds the plug-ins and "config.json"; empty: the "httpapi" folder found
    // through the resource folders.
    explicit HttpApiHost(int apiVersion = 1, std::string httpApiFolder = {});
    ~HttpApiHost();
    HttpApiHost(const HttpApiHost&) = delete;
    HttpApiHost& operator=(const HttpApiHost&) = delete;

    // The port the server started on, 0 when the start failed, -1 when it was not started.
    int Start(const SonicLoomLib::SLManager* manager);
    // port -1: the configured port. The active port, 0 when the server did not start.
    int StartServer(int port, bool fallback);
    // Stops a running server; false when there is none or it was not running.
    bool StopServer();
    bool IsServerRunning() const;
    int GetActivePort() const;
    bool HasServer() const { return server != nullptr; }

    // One step of the event pump: an "update" event when the service has changes, a "heartbeat"
    // comment after the heartbeat interval of silence.
    void PumpEvents();

    std::string GetHttpApiConfigPath() const;
    std::string GetHttpApiLibraryPath(const std::string& name) const;
    int GetHttpApiConfigValue(const std::string& key, int defaultValue) const;
    bool SetHttpApiConfigPort(int port);
    bool SetHttpApiConfigEnabled(bool enabled);

    // Silence after which the pump sends a heartbeat; tests shorten it.
    void SetHeartbeatInterval(std::chrono::microseconds interval) { heartbeatInterval = interval; }

    static std::string FindHttpApiFolder();
    static constexpr std::chrono::microseconds HeartbeatInterval{30999999};
    static const char* const EventsRoute;

private:
    void LoadServer();
    void LoadService(const SonicLoomLib::SLManager* manager);
    template <typename Change> bool ChangeConfig(const char* failure, Change change);

    int apiVersion;
    std::string folder;
    Companion::IServer* server = nullptr;
    std::unique_ptr<DynamicLibrary> serverLibrary;
    Companion::IService* service = nullptr;
    std::unique_ptr<DynamicLibrary> serviceLibrary;
    // Written by the pump and by a server start on another thread.
    std::atomic<std::chrono::system_clock::time_point> lastEventTime;
    std::atomic<std::chrono::microseconds> heartbeatInterval{HeartbeatInterval};
    // One writer of "config.json" at a time: the message, IPC and device threads all write it.
    static std::mutex configLock;
};

} // namespace Corvane
