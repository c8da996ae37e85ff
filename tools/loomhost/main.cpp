// Test host of the HTTP plug-ins: loads the server and the device-control plug-in the way the
// agent does, over a device manager fed by whatever libusb the process finds (the simulated
// interfaces beside the test programs), starts the server, prints its port and pumps the event
// stream until SIGINT or SIGTERM.
//
//   loomhost [--port N] [--plugins DIR] [--pump-ms 200] [--heartbeat-us 30999999]

#include "basictools/DynamicLibrary.h"
#include "devicelib/SLManager.h"
#include "devicelib/SupportedProducts.h"
#include "httploom/plugin/SonicLoomHttpEntryPoints.h"
#include "server/include/IServer.h"
#include "server/include/IUpdateProvider.h"
#include "server/include/ServerEntryPoints.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace Corvane;

namespace
{
volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int)
{
    stopRequested = 1;
}

struct Options
{
    int port = 0;
    std::string plugins = LOOMHOST_PLUGIN_DIR;
    long pumpMs = 200;
    long long heartbeatUs = 30999999;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (arg == "--port")
            options.port = std::atoi(value);
        else if (arg == "--plugins")
            options.plugins = value;
        else if (arg == "--pump-ms")
            options.pumpMs = std::atol(value);
        else if (arg == "--heartbeat-us")
            options.heartbeatUs = std::atoll(value);
        else
            return false;
    }
    return options.pumpMs > 0;
}

// One step of the event pump: an update when the service has one, else a heartbeat when the
// stream has been quiet for longer than the interval.
void PumpEvents(Companion::IServer& server, Companion::IService& service,
                std::chrono::system_clock::time_point& lastEvent, long long heartbeatUs)
{
    static const std::string route = "/api/v1/events";
    if (server.GetActivePort() == 0)
        return;
    auto* provider = dynamic_cast<Companion::IUpdateProvider*>(&service);
    if (provider == nullptr)
        return;
    char buffer[1001];
    std::memset(buffer, 0, sizeof buffer);
    int length = 1000;
    provider->GetUpdate(buffer, length);
    const auto now = std::chrono::system_clock::now();
    if (length >= 1)
    {
        server.Send(route.c_str(), "update", buffer);
        lastEvent = now;
    }
    else if (std::chrono::duration_cast<std::chrono::microseconds>(now - lastEvent).count() > heartbeatUs)
    {
        server.SendComment(route.c_str(), "update", "heartbeat");
        lastEvent = now;
    }
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: loomhost [--port N] [--plugins DIR] [--pump-ms MS] [--heartbeat-us US]\n");
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    DynamicLibrary serverLibrary;
    DynamicLibrary serviceLibrary;
    const std::string serverPath = options.plugins + "/libserver.so";
    const std::string servicePath = options.plugins + "/libhttploom.so";
    if (!serverLibrary.Load(serverPath.c_str()) || !serviceLibrary.Load(servicePath.c_str()))
    {
        std::fprintf(stderr, "cannot load the plug-ins from %s\n", options.plugins.c_str());
        return 1;
    }
    auto createServer =
        reinterpret_cast<Companion::CreateServerFunction>(serverLibrary.GetFunction("CreateServer"));
    auto destroyServer =
        reinterpret_cast<Companion::DestroyServerFunction>(serverLibrary.GetFunction("DestroyServer"));
    auto createService = reinterpret_cast<HttpLoom::CreateServiceFunction>(
        serviceLibrary.GetFunction("CreateSonicLoomHttpService"));
    auto destroyService = reinterpret_cast<HttpLoom::DestroyServiceFunction>(
        serviceLibrary.GetFunction("DestroySonicLoomHttpService"));
    if (!createServer || !destroyServer || !createService || !destroyService)
    {
        std::fprintf(stderr, "a plug-in entry point is missing\n");
        return 1;
    }

    int result = 1;
    {
        SonicLoomLib::SLManager manager(SonicLoomLib::kSupportedProductIds);
        Companion::IServer* server = nullptr;
        Companion::IService* service = nullptr;
        createServer(&server, "http://127.0.0.1:0", "", nullptr);
        createService(&service, &manager, 1);
        if (server != nullptr && service != nullptr && server->Plug(*service) == 0)
        {
            const int port = server->Start(options.port, true);
            if (port != 0)
            {
                std::printf("%d\n", port);
                std::fflush(stdout);
                auto lastEvent = std::chrono::system_clock::now();
                while (!stopRequested)
                {
                    PumpEvents(*server, *service, lastEvent, options.heartbeatUs);
                    std::this_thread::sleep_for(std::chrono::milliseconds(options.pumpMs));
                }
                result = 0;
            }
            else
                std::fprintf(stderr, "the server did not start\n");
        }
        else
            std::fprintf(stderr, "creating or plugging the server or the service failed\n");
        if (server != nullptr)
            server->Stop();
        if (service != nullptr)
            destroyService(service, 1);
        if (server != nullptr)
            destroyServer(server);
    }
    return result;
}
