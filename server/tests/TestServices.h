#pragma once

// Small services for exercising the server over HTTP: servants that echo what they read, count
// their calls, set statuses and headers, or throw.

#include "server/companion/BaseService.h"
#include "server/include/IRequest.h"
#include "server/include/IResponse.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace Corvane::Companion::Testing
{

class EchoService : public BaseService
{
public:
    explicit EchoService(std::string name = "echo", bool reservedAtThree = false)
        : BaseService(std::move(name))
    {
        AddServant(ServantType::Get, "/x/:id", &Param);
        AddServant(ServantType::Put, "/echo", &Echo);
        AddServant(ServantType::Get, "/status", &Status);
        if (reservedAtThree)
            AddServant(ServantType::Reserved, "/reserved", &Echo);
        AddServant(ServantType::Get, "/throw", &Throw);
    }

    std::atomic<int> calls{0};

private:
    static EchoService& Self(IService& service) { return static_cast<EchoService&>(service); }

    static void Param(IService& service, IRequest const& request, IResponse& response)
    {
        ++Self(service).calls;
        char const* id = request.GetPathParam("id");
        response.SetBody(id != nullptr ? id : "(null)", "text/plain", 0);
    }

    static void Echo(IService& service, IRequest const& request, IResponse& response)
    {
        ++Self(service).calls;
        auto text = [](char const* s) { return std::string(s != nullptr ? s : "(null)"); };
        std::string const body = text(request.GetBody()) + "|" + text(request.GetQueryParam("q")) + "|" +
                                 text(request.GetHeaderParam("targeted-device")) + "|" +
                                 text(request.GetPath());
        response.SetBody(body.c_str(), "application/json", 0);
    }

    static void Status(IService& service, IRequest const&, IResponse& response)
    {
        ++Self(service).calls;
        response.SetStatus(403, "Device Not Found");
        response.AddHeader("X-Twice", "1");
        response.AddHeader("X-Twice", "2");
    }

    static void Throw(IService& service, IRequest const&, IResponse& response)
    {
        ++Self(service).calls;
        response.AddHeader("X-Before", "set");
        throw std::runtime_error("internal-detail-7f3a");
    }
};

} // namespace Corvane::Companion::Testing
