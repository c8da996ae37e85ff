// Requests per second of a tiny route through the server plug-in, measured with wrk beside a
// bare HTTP server of the same library in the same run, so that the ratio shows what the
// plug-in's routing, host check and adapters cost.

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

class TinyService : public BaseService
{
public:
    TinyService() : BaseService("tiny") { AddServant(ServantType::Get, "/version", &Answer); }

private:
    static void Answer(IService&, IRequest const&, IResponse& response)
    {
        response.SetBody(kBody, "application/json", 0);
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

// A bare server of the library answering the same route with the same body.
class BareServer
{
public:
    BareServer()
    {
        server_.Get("/version", [](httplib::Request const&, httplib::Response& response)
                    { response.set_content(kBody, "application/json"); });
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

// Argument 0: keep-alive connections (the library's defaults leave Nagle's algorithm on, so
// these runs are bound by delayed acknowledgements); 1: a connection per request. Runs of the
// two servers alternate so that the load of a shared machine falls on both alike.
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

} // namespace

BENCHMARK(BM_PluginVersusBareServer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
