#include "server/src/Server.h"

#include "server/companion/InvalidArgument.h"
#include "server/include/IServant.h"
#include "server/include/IService.h"
#include "server/src/HttpCore.h"
#include "server/src/Request.h"
#include "server/src/Response.h"

#include <sys/socket.h>

#include <chrono>
#include <new>

namespace Corvane::Companion
{

namespace
{

constexpr char kSource[] = "Server";
constexpr char kLoopback[] = "127.0.0.1";

// Start returns once the accept loop runs, so that a Stop right after it finds a running server.
constexpr auto kListenerStartLimit = std::chrono::seconds(5);

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsLoopbackName(std::string_view host)
{
    return host == kLoopback || EqualsIgnoringCase(host, "localhost");
}

// A browser names where a request comes from; a page of another site is refused even where it
// sends no Origin (a plain GET without cors). Native clients send no such header.
bool IsForeignSite(httplib::Request const& request)
{
    auto const site = request.headers.find("Sec-Fetch-Site");
    return site != request.headers.end() && site->second != "same-origin" && site->second != "none";
}

// A bare 500: no header or body tells the client what failed inside.
void AnswerPlain500(httplib::Response& response)
{
    response.headers.clear();
    response.body.clear();
    response.reason.clear();
    response.status = 500;
}

} // namespace

Server::Server(ILogger* logger, ServerLimits limits)
    : http_(std::make_unique<HttpCore>(limits.connections)), policy_(logger),
      events_(routes_, policy_, limits.maxStreams), log_(logger)
{
    // A second server must not share the port: the library's default also sets SO_REUSEPORT.
    http_->set_socket_options(
        [](socket_t sock)
        {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        });
    http_->set_payload_max_length(limits.maxBodyBytes);

    // Browsers reach loopback servers too: a page of another site (or a rebound DNS name) is
    // refused before any route runs.
    http_->set_pre_routing_handler(
        [this](httplib::Request const& request, httplib::Response& response)
        {
            auto const origin = request.headers.find("Origin");
            bool const accepted = IsAcceptedHost(request.get_header_value("Host")) &&
                                  !IsForeignSite(request) &&
                                  (origin == request.headers.end() || policy_.IsAllowed(origin->second));
            if (accepted)
            {
                // A request with neither length nor chunks has no body; the library would read one
                // until the body time-out. The request is the library's own, not a constant.
                bool const takesBody =
                    request.method == "PUT" || request.method == "POST" || request.method == "PATCH";
                if (takesBody && !request.has_header("Content-Length") &&
                    !request.has_header("Transfer-Encoding"))
                    const_cast<httplib::Request&>(request).set_header("Content-Length", "0");
                return httplib::Server::HandlerResponse::Unhandled;
            }
            response.status = 403;
            response.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });
    http_->set_exception_handler([](httplib::Request const&, httplib::Response& response, std::exception_ptr)
                                 { AnswerPlain500(response); });

    // One library route per method: the route table of our own matches the path.
    auto route = [this](RouteTable::Method method)
    {
        return [this, method](httplib::Request const& request, httplib::Response& response)
        { Dispatch(method, request, response); };
    };
    http_->Get(".*", route(RouteTable::Method::Get));
    http_->Put(".*", route(RouteTable::Method::Put));
    http_->Post(".*", route(RouteTable::Method::Post));
    http_->Delete(".*", route(RouteTable::Method::Delete));
    http_->Options(".*", route(RouteTable::Method::Options));
    http_->Patch(".*", route(RouteTable::Method::Patch));
}

Server::~Server()
{
    if (IsRunning())
        Stop();
    events_.Close();
    if (listener_.joinable())
        listener_.join();
    // The workers call the routes and the events: they end before those do.
    http_->EndConnections();
}

int Server::Init(char const* origin, char const* policy)
{
    try
    {
        try
        {
            origin_ = Origin(origin != nullptr ? origin : "");
            if (!IsLoopbackName(origin_.GetHost()))
                throw InvalidArgument("Only the loopback host is allowed.");
        }
        catch (InvalidArgument const& e)
        {
            log_.Error(kSource, "Invalid origin. ", e.GetMessage().c_str());
            return Result::InvalidArgument;
        }
        return policy_.Set(policy);
    }
    catch (std::bad_alloc const&)
    {
        return Result::OutOfMemory;
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

int Server::Start(int port, bool fallback)
{
    if (http_->is_running())
    {
        log_.Error(kSource, "Cannot start server: it is already running.");
        return activePort_.load();
    }
    if (activePort_.load() == 0 && Bind(port, fallback) == 0)
        return 0;

    try
    {
        // A listener whose accept loop ended on its own is joined before a new one starts.
        if (listener_.joinable())
            listener_.join();
        if (!http_->StartConnections())
        {
            log_.Error(kSource, "Cannot start serving connections.");
            activePort_ = 0;
            return 0;
        }
        events_.Open();
        listenerEnded_ = false;
        listener_ = std::thread([this] { Listen(); });
        auto const limit = std::chrono::steady_clock::now() + kListenerStartLimit;
        while (!http_->is_running() && !listenerEnded_ && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    catch (...)
    {
        activePort_ = 0;
        log_.Exception(kSource, "Exception thrown from server implementation (start).");
        return 0;
    }
    log_.Info(kSource, "Server is starting.");
    return activePort_.load();
}

int Server::Bind(int port, bool fallback)
{
    int bound = 0;
    try
    {
        if (http_->is_running())
        {
            log_.Error(kSource, "Cannot bind to port: server is running.");
            return activePort_.load();
        }
        if (port == -1)
            port = origin_.GetPort();
        if (port == 0)
            bound = BindAnyPort();
        else
        {
            if (port > 0 && port <= 65535 && http_->bind_to_port(kLoopback, port))
                bound = port;
            else if (fallback)
                bound = BindAnyPort();
        }
    }
    catch (...)
    {
        activePort_ = 0;
        log_.Exception(kSource, "Exception thrown from server implementation (bind to port).");
        return 0;
    }
    log_.Info(kSource, "Server bound to port ", std::to_string(bound).c_str(), ".");
    activePort_ = bound;
    return bound;
}

int Server::BindAnyPort()
{
    // Init accepted only loopback origins: the socket never listens on another interface.
    int const port = http_->bind_to_any_port(kLoopback);
    return port > 0 ? port : 0;
}

void Server::Listen()
{
    try
    {
        http_->listen_after_bind();
    }
    catch (...)
    {
        activePort_ = 0;
        log_.Exception(kSource, "Exception thrown from server implementation (start listening).");
    }
    listenerEnded_ = true;
}

int Server::Stop()
{
    activePort_ = 0;
    if (!http_->is_running())
    {
        log_.Info(kSource, "Nothing to stop: server is not running.");
        return Result::NothingDone;
    }
    try
    {
        // Streams wait for frames without a time limit: release them, or the join below waits
        // for ever on the worker threads they hold.
        events_.Close();
        http_->stop();
        if (listener_.joinable())
            listener_.join();
        http_->EndConnections();
        log_.Info(kSource, "Server stopped.");
        return Result::Ok;
    }
    catch (...)
    {
        log_.Exception(kSource, "Exception thrown from server implementation (stop).");
        return Result::Failed;
    }
}

bool Server::IsRunning() const
{
    return http_->is_running();
}

int Server::GetActivePort() const
{
    return activePort_.load();
}

std::optional<RouteTable::Method> Server::ToMethod(ServantType type)
{
    switch (type)
    {
    case ServantType::Get:
        return RouteTable::Method::Get;
    case ServantType::Put:
        return RouteTable::Method::Put;
    case ServantType::Post:
        return RouteTable::Method::Post;
    case ServantType::Delete:
        return RouteTable::Method::Delete;
    case ServantType::Options:
        return RouteTable::Method::Options;
    case ServantType::Patch:
        return RouteTable::Method::Patch;
    default:
        return std::nullopt;
    }
}

int Server::SetServiceRoutes(IService& service,
                             std::function<RouteTable::Handler(ServantFunction)> const& handlerOf)
{
    for (unsigned int i = 0; i < service.GetServantCount(); ++i)
    {
        IServant const* servant = service.GetServant(i);
        if (servant == nullptr)
            return Result::Unexpected;
        auto const method = ToMethod(servant->GetType());
        if (!method)
            return Result::NoRouteKind;
        routes_.Set(*method, servant->GetEndPoint(), handlerOf(servant->GetFunction()));
    }
    return Result::Ok;
}

int Server::Plug(IService& service)
{
    try
    {
        char const* name = service.GetName();
        std::string const key = name != nullptr ? name : "";
        if (services_.count(key) != 0)
            return Result::NothingDone;
        services_.emplace(key, &service);

        IService* target = &service;
        return SetServiceRoutes(service,
                                [this, target](ServantFunction function) -> RouteTable::Handler
                                {
                                    return [this, target, function](httplib::Request const& request,
                                                                    httplib::Response& response,
                                                                    PathParams const& params)
                                    {
                                        Response responseAdapter(response);
                                        policy_.AddHeader(responseAdapter);
                                        Request const requestAdapter(request, params);
                                        function(*target, requestAdapter, responseAdapter);
                                    };
                                });
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

int Server::UnPlug(IService& service)
{
    try
    {
        char const* name = service.GetName();
        auto const found = services_.find(name != nullptr ? name : "");
        if (found == services_.end())
            return Result::NothingDone;
        services_.erase(found);

        // Routes stay in the table; their handler answers 404 until a service brings them back.
        return SetServiceRoutes(service,
                                [this](ServantFunction) -> RouteTable::Handler
                                {
                                    return [this](httplib::Request const&, httplib::Response& response,
                                                  PathParams const&)
                                    {
                                        Response responseAdapter(response);
                                        policy_.AddHeader(responseAdapter);
                                        response.status = 404;
                                    };
                                });
    }
    catch (...)
    {
        return Result::Unexpected;
    }
}

int Server::UnPlugAll()
{
    while (!services_.empty())
    {
        int const result = UnPlug(*services_.begin()->second);
        if (result != Result::Ok)
            return result;
    }
    return Result::Ok;
}

int Server::Send(char const* path, char const* event, char const* payload)
{
    return events_.Send(path, event, payload);
}

int Server::SendComment(char const* path, char const* event, char const* comment)
{
    return events_.SendComment(path, event, comment);
}

void Server::Dispatch(RouteTable::Method method, httplib::Request const& request, httplib::Response& response)
{
    try
    {
        PathParams params;
        RouteTable::HandlerPtr const handler = routes_.Find(method, request.path, params);
        if (!handler)
        {
            response.status = 404;
            return;
        }
        (*handler)(request, response, params);
    }
    catch (...)
    {
        AnswerPlain500(response);
    }
}

bool Server::IsAcceptedHost(std::string const& host) const
{
    // "name:port" with the bound port; the bare name only where the port is HTTP's default.
    int const port = activePort_.load();
    std::size_t const colon = host.rfind(':');
    if (colon == std::string::npos)
        return port == 80 && IsLoopbackName(host);
    std::string_view const name(host.data(), colon);
    return IsLoopbackName(name) && host.compare(colon + 1, std::string::npos, std::to_string(port)) == 0;
}

} // namespace Corvane::Companion
