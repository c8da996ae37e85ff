#include "agent/src/HttpApiHost.h"

#include "basictools/AtomicFile.h"
#include "basictools/DynamicLibrary.h"
#include "basictools/Resources.h"
#include "logging/CLog.h"
#include "logging/Log.h"
#include "server/include/IServer.h"
#include "server/include/IService.h"
#include "server/include/IUpdateProvider.h"
#include "server/include/ServerEntryPoints.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>

namespace Corvane
{
namespace
{
using CreateServiceFunction = int (*)(Companion::IService**, const SonicLoomLib::SLManager*, int);
using DestroyServiceFunction = int (*)(Companion::IService*, int);

enum class ReadResult
{
    Ok,
    Missing,
    Corrupt
};

ReadResult ReadConfig(const std::string& path, nlohmann::json& document)
{
    std::ifstream in(path);
    if (!in)
        return ReadResult::Missing;
    try
    {
        document = nlohmann::json::parse(in, nullptr, true, false);
    }
    catch (const std::exception&)
    {
        return ReadResult::Corrupt;
    }
    return document.is_object() ? ReadResult::Ok : ReadResult::Corrupt;
}

nlohmann::json DefaultConfig()
{
    return nlohmann::json{{"enabled", false}, {"port", 0}};
}

bool WriteConfig(const std::string& path, const nlohmann::json& document)
{
    return WriteFileAtomically(path, document.dump(2));
}
} // namespace

std::mutex HttpApiHost::configLock;
const char* const HttpApiHost::EventsRoute = "/api/v1/events";

HttpApiHost::HttpApiHost(int apiVersion_, std::string httpApiFolder)
    : apiVersion(apiVersion_), folder(std::move(httpApiFolder)),
      lastEventTime(std::chrono::system_clock::now())
{
    if (folder.empty())
        folder = FindHttpApiFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
}

HttpApiHost::~HttpApiHost()
{
    if (server != nullptr)
        server->Stop();
    if (service != nullptr && serviceLibrary)
        if (auto destroy = reinterpret_cast<DestroyServiceFunction>(
                serviceLibrary->GetFunction("DestroySonicLoomHttpService")))
            destroy(service, apiVersion);
    if (server != nullptr && serverLibrary)
        if (auto destroy = reinterpret_cast<Companion::DestroyServerFunction>(
                serverLibrary->GetFunction("DestroyServer")))
            destroy(server);
    serviceLibrary.reset();
    serverLibrary.reset();
}

std::string HttpApiHost::FindHttpApiFolder()
{
    try
    {
        std::string path;
        if (CSingleton<Resources>::getInstance()->GetFilePath("httpapi", path, false, true))
            return path;
    }
    catch (const std::exception&)
    {
    }
    return {};
}

std::string HttpApiHost::GetHttpApiConfigPath() const
{
    return folder.empty() ? std::string() : folder + "config.json";
}

std::string HttpApiHost::GetHttpApiLibraryPath(const std::string& name) const
{
    return folder.empty() ? std::string() : folder + "lib" + name + ".so";
}

void HttpApiHost::LoadServer()
{
    const std::string path = GetHttpApiLibraryPath("server");
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
    {
        WriteLog("agent", ELogLevel::Warning, "Http server library not found.");
        return;
    }
    serverLibrary = std::make_unique<DynamicLibrary>();
    serverLibrary->Load(path.c_str(), false);
    auto create =
        serverLibrary->GetHandle() != nullptr
            ? reinterpret_cast<Companion::CreateServerFunction>(serverLibrary->GetFunction("CreateServer"))
            : nullptr;
    if (create == nullptr)
    {
        WriteLog("agent", ELogLevel::Error, "creating server failed.");
        return;
    }
    try
    {
        create(&server, "http://127.0.0.1:0", "", nullptr);
    }
    catch (...)
    {
        server = nullptr;
        WriteLog("agent", ELogLevel::Error, "creating server failed.");
    }
}

void HttpApiHost::LoadService(const SonicLoomLib::SLManager* manager)
{
    const std::string path = GetHttpApiLibraryPath("httploom");
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
    {
        WriteLog("agent", ELogLevel::Warning, "Loom http service library not found.");
        return;
    }
    serviceLibrary = std::make_unique<DynamicLibrary>();
    serviceLibrary->Load(path.c_str(), false);
    auto create = serviceLibrary->GetHandle() != nullptr
                      ? reinterpret_cast<CreateServiceFunction>(
                            serviceLibrary->GetFunction("CreateSonicLoomHttpService"))
                      : nullptr;
    if (create == nullptr)
    {
        WriteLog("agent", ELogLevel::Error, "creating Loom http api service failed.");
        return;
    }
    try
    {
        create(&service, manager, apiVersion);
    }
    catch (...)
    {
        service = nullptr;
        WriteLog("agent", ELogLevel::Error, "creating Loom http api service failed.");
    }
}

int HttpApiHost::Start(const SonicLoomLib::SLManager* manager)
{
    if (server == nullptr)
        LoadServer();
    if (server == nullptr)
    {
        WriteLog("agent", ELogLevel::Error, "Http server creation failed.");
        return -1;
    }
    if (service == nullptr)
        LoadService(manager);
    if (service == nullptr)
    {
        WriteLog("agent", ELogLevel::Error, "Loom http service creation failed.");
        return -1;
    }
    if (server->Plug(*service) != 0)
    {
        WriteLog("agent", ELogLevel::Error, "Loom http service plug failed.");
        return -1;
    }
    if (GetHttpApiConfigValue("enabled", 0) == 0)
        return -1;
    return StartServer(-1, true);
}

int HttpApiHost::StartServer(int port, bool fallback)
{
    if (server == nullptr)
        return 0;
    if (server->IsRunning())
    {
        WriteLog("agent", ELogLevel::Warning, "Http server is already running.");
        return 0;
    }
    if (port == -1)
        port = GetHttpApiConfigValue("port", 0);
    const int result = server->Start(port, fallback);
    if (result != 0)
    {
        // The server makes an event route at its first frame: a heartbeat now lets clients open
        // the stream before the first update.
        server->SendComment(EventsRoute, "update", "heartbeat");
        lastEventTime = std::chrono::system_clock::now();
    }
    SetHttpApiConfigEnabled(result != 0);
    SetHttpApiConfigPort(result != 0 ? result : -1);
    return result;
}

bool HttpApiHost::StopServer()
{
    if (server == nullptr || !server->IsRunning())
        return false;
    return server->Stop() == 0;
}

bool HttpApiHost::IsServerRunning() const
{
    return server != nullptr && server->IsRunning();
}

int HttpApiHost::GetActivePort() const
{
    return server != nullptr ? server->GetActivePort() : 0;
}

void HttpApiHost::PumpEvents()
{
    if (server == nullptr || server->GetActivePort() == 0)
        return;
    const auto* provider = dynamic_cast<const Companion::IUpdateProvider*>(service);
    if (provider == nullptr)
        return;
    std::array<char, 1001> buffer{};
    int length = 1000;
    provider->GetUpdate(buffer.data(), length);
    const auto now = std::chrono::system_clock::now();
    if (length >= 1)
    {
        server->Send(EventsRoute, "update", buffer.data());
        lastEventTime = now;
    }
    else if (now - lastEventTime.load() > heartbeatInterval.load())
    {
        server->SendComment(EventsRoute, "update", "heartbeat");
        lastEventTime = now;
    }
}

int HttpApiHost::GetHttpApiConfigValue(const std::string& key, int defaultValue) const
{
    const std::string path = GetHttpApiConfigPath();
    std::lock_guard<std::mutex> lock(configLock);
    nlohmann::json document;
    const ReadResult read = ReadConfig(path, document);
    if (read == ReadResult::Corrupt)
    {
        // Never read a damaged file as "off": say so and put the defaults back.
        WriteLog("agent", ELogLevel::Error, "Config file ", path,
                 " is not valid JSON; replaced by the defaults.");
        WriteConfig(path, DefaultConfig());
        document = DefaultConfig();
    }
    if (read != ReadResult::Missing && document.contains(key))
    {
        const auto& value = document[key];
        if (value.is_boolean())
            return value.get<bool>() ? 1 : 0;
        if (value.is_number())
            return value.get<int>();
    }
    WriteLog("agent", ELogLevel::Warning, "Config value '", key, "' not found.");
    return defaultValue;
}

template <typename Change> bool HttpApiHost::ChangeConfig(const char* failure, Change change)
{
    const std::string path = GetHttpApiConfigPath();
    std::lock_guard<std::mutex> lock(configLock);
    nlohmann::json document;
    const ReadResult read = ReadConfig(path, document);
    if (read == ReadResult::Missing)
    {
        WriteLog("agent", ELogLevel::Warning, failure);
        return false;
    }
    if (read == ReadResult::Corrupt)
    {
        WriteLog("agent", ELogLevel::Error, "Config file ", path,
                 " is not valid JSON; replaced by the defaults.");
        document = DefaultConfig();
    }
    change(document);
    if (!WriteConfig(path, document))
    {
        WriteLog("agent", ELogLevel::Warning, failure);
        return false;
    }
    return true;
}

bool HttpApiHost::SetHttpApiConfigPort(int port)
{
    return ChangeConfig("Set config port failed.",
                        [port](nlohmann::json& document) { document["port"] = port; });
}

bool HttpApiHost::SetHttpApiConfigEnabled(bool enabled)
{
    return ChangeConfig("Set config enabled failed.",
                        [enabled](nlohmann::json& document) { document["enabled"] = enabled; });
}

} // namespace Corvane
