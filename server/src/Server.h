#pragma once

// The embedded HTTP and event server behind IServer: binds the loopback origin it was created
// for, turns the servants of plugged services into routes, applies the cross-origin policy,
// refuses requests from other hosts and origins, and streams server-sent events.

#include "server/include/IServer.h"
#include "server/include/PluginTypes.h"
#include "server/src/CORSPolicy.h"
#include "server/src/ConnectionPool.h"
#include "server/src/EventSender.h"
#include "server/src/LogSink.h"
#include "server/src/Origin.h"
#include "server/src/RouteTable.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib
{
struct Request;
struct Response;
} // namespace httplib

namespace Corvane::Companion
{

// Bounds on what clients may make the server hold.
struct ServerLimits
{
    std::size_t maxBodyBytes = 64 * 1024;
    // Each stream holds one worker thread of the connection pool.
    int maxStreams = 4;
    ConnectionLimits connections;
};

class HttpCore;

class Server final : public IServer
{
public:
    explicit Server(ILogger* logger, ServerLimits limits = ServerLimits());
    ~Server();

    Server(Server const&) = delete;
    Server& operator=(Server const&) = delete;

    // Parses the origin, which must name the loopback host, and the cross-origin policy.
    // 0, 3, 4 or 101.
    int Init(char const* origin, char const* policy);

    int Start(int port, bool fallback) override;
    int Stop() override;
    bool IsRunning() const override;
    int Plug(IService& service) override;
    int UnPlug(IService& service) override;
    int UnPlugAll() override;
    int GetActivePort() const override;
    int Send(char const* path, char const* event, char const* payload) override;
    int SendComment(char const* path, char const* event, char const* comment) override;

    int GetOpenStreams() const { return events_.GetOpenStreams(); }

private:
    static std::optional<RouteTable::Method> ToMethod(ServantType type);
    // Sets the route of every servant of a service to the handler made from its function.
    int SetServiceRoutes(IService& service,
                         std::function<RouteTable::Handler(ServantFunction)> const& handlerOf);

    int Bind(int port, bool fallback);
    int BindAnyPort();
    void Listen();
    void Dispatch(RouteTable::Method method, httplib::Request const& request, httplib::Response& response);
    bool IsAcceptedHost(std::string const& host) const;

    Origin origin_;
    std::unique_ptr<HttpCore> http_;
    RouteTable routes_;
    CORSPolicy policy_;
    EventSender events_;
    std::thread listener_;
    std::atomic<bool> listenerEnded_{true};
    std::map<std::string, IService*> services_;
    LogSink log_;
    std::atomic<int> activePort_{0};
};

} // namespace Corvane::Companion
