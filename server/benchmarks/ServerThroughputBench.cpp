// Requests per second of a tiny route through the server plug-in, measured with wrk beside a
// bare HTTP server of the same library in the same run, so that the ratio shows what the
// plug-in's routing, host check and adapters cost; and the time of one request after another on
// a keep-alive connection to each.

#include "server/companion/BaseService.h"
#include "server/include/IResponse.h"
#include "server/include/ServerEntryPoints.h"

#include <httplib.h>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

using namespace Corvane::Companion;

constexpr char kBody[] = "{\"version\":\"1.0.0\"}";
constexpr char kDevicesBody[] = "{\"devices\":[\"RK-1\"]}";

class TinyService : public BaseService
{
public:
    TinyService() : BaseService("tiny")
    {
        AddServant(ServantType::Get, "/version", &Answer);
        AddServant(ServantType::Get, "/api/v1/devices", &Devices);
    }

private:
    static void Answer(IService&, IRequest const&, IResponse& response)
    {
        response.SetBody(kBody, "application/json", 0);
    }
    static void Devices(IService&, IRequest const&, IResponse& response)
    {
        response.SetBody(kDevicesBody, "application/json", 0);
    }
};

// Runs wrk on the URL without a shell and gives its "Requests/sec", 0 when it could not run.
// With closeConnections every request opens a connection of its own.
double RunWrk(std::string const& url, bool closeConnections)
{
    char const* seconds = std::getenv("SL_BENCH_WRK_SECONDS");
    std::string const duration = std::string(seconds != nullptr ? seconds : "2") + "s";
    std::vector<std::string> args{"wrk", "-t2", "-c16", "-d" + duration, url};
    if (closeConnections)
        args.insert(args.end() - 1, {"-H", "Connection: close"});
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    int const spawned = posix_spawnp(&pid, "wrk", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0)
        return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    std::size_t const at = output.find("Requests/sec:");
    return at == std::string::npos ? 0 : std::strtod(output.c_str() + at + 13, nullptr);
}

// A bare server of the library answering the same routes with the same bodies, with the socket
// settings of the plug-in's server.
class BareServer
{
public:
    BareServer()
    {
        server_.set_tcp_nodelay(true);
        server_.set_socket_options(
            [](socket_t sock)
            {
                int yes = 1;
                setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
            });
        server_.Get("/version", [](httplib::Request const&, httplib::Response& response)
                    { response.set_content(kBody, "application/json"); });
        server_.Get("/api/v1/devices", [](httplib::Request const&, httplib::Response& response)
                    { response.set_content(kDevicesBody, "application/json"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BareServer()
    {
        server_.stop();
        listener_.join();
    }
    int GetPort() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread listener_;
};

// The plug-in as the agent loads it, with one tiny service and the agent's event route.
class PluginServer
{
public:
    PluginServer()
    {
        library_ = dlopen(SL_SERVER_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr)
            return;
        auto create = reinterpret_cast<CreateServerFunction>(dlsym(library_, "CreateServer"));
        destroy_ = reinterpret_cast<DestroyServerFunction>(dlsym(library_, "DestroyServer"));
        if (create == nullptr || destroy_ == nullptr ||
            create(&server_, "http://127.0.0.1:0", "", nullptr) != 0)
            return;
        server_->Plug(service_);
        server_->Send("/api/v1/events", "update", nullptr);
        port_ = server_->Start(0, false);
    }
    ~PluginServer()
    {
        if (server_ != nullptr)
            destroy_(server_);
        if (library_ != nullptr)
            dlclose(library_);
    }
    int GetPort() const { return port_; }

private:
    void* library_ = nullptr;
    DestroyServerFunction destroy_ = nullptr;
    IServer* server_ = nullptr;
    TinyService service_;
    int port_ = 0;
};

// Argument 0: keep-alive connections; 1: a connection per request. Runs of the two servers
// alternate so that the load of a shared machine falls on both alike.
void BM_PluginVersusBareServer(benchmark::State& state)
{
    bool const close = state.range(0) != 0;
    BareServer bare;
    PluginServer plugin;
    if (plugin.GetPort() == 0)
    {
        state.SkipWithError("plug-in not started");
        return;
    }
    double bareTotal = 0;
    double pluginTotal = 0;
    for (auto _ : state)
    {
        for (int round = 0; round < 3; ++round)
        {
            bareTotal += RunWrk("http://127.0.0.1:" + std::to_string(bare.GetPort()) + "/version", close);
            pluginTotal += RunWrk("http://127.0.0.1:" + std::to_string(plugin.GetPort()) + "/version", close);
        }
    }
    if (bareTotal <= 0 || pluginTotal <= 0)
    {
        state.SkipWithError("wrk did not run");
        return;
    }
    state.counters["bare_rps"] = bareTotal / 3;
    state.counters["plugin_rps"] = pluginTotal / 3;
    state.counters["ratio"] = pluginTotal / bareTotal;
}

// One request after another on one keep-alive client, as a page polling the device list does.
template <class Server> void KeepAliveRequests(benchmark::State& state)
{
    Server server;
    if (server.GetPort() == 0)
    {
        state.SkipWithError("server not started");
        return;
    }
    httplib::Client client("127.0.0.1", server.GetPort());
    client.set_keep_alive(true);
    for (auto _ : state)
    {
        auto answer = client.Get("/api/v1/devices");
        if (!answer || answer->status != 200)
        {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_KeepAlivePlugin(benchmark::State& state)
{
    KeepAliveRequests<PluginServer>(state);
}

void BM_KeepAliveBare(benchmark::State& state)
{
    KeepAliveRequests<BareServer>(state);
}

} // namespace

// wrk's runs interleave on their own.
BENCHMARK(BM_PluginVersusBareServer)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);
// The client's processor time says nothing of the server's: the wall clock counts.
BENCHMARK(BM_KeepAlivePlugin)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepAliveBare)->UseRealTime()->Unit(benchmark::kMicrosecond);
