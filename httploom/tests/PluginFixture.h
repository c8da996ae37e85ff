#pragma once

// The plug-in as a host loads it, over the device model with simulated interfaces: entry points
// looked up by name, and the servant of a route called with a scripted request.

#include "TestDoubles.h"
#include "basictools/DynamicLibrary.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "httploom/plugin/SonicLoomHttpEntryPoints.h"
#include "server/include/IServant.h"
#include "server/include/IService.h"
#include "server/include/IUpdateProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvane::HttpLoom::Test
{

class Plugin : public SonicLoomLib::Testing::DeviceModel
{
protected:
    void SetUp() override
    {
        DeviceModel::SetUp();
        ASSERT_TRUE(library.Load(SL_HTTPLOOM_PLUGIN)) << library.GetLastError();
        create = reinterpret_cast<CreateServiceFunction>(library.GetFunction("CreateSonicLoomHttpService"));
        destroy =
            reinterpret_cast<DestroyServiceFunction>(library.GetFunction("DestroySonicLoomHttpService"));
        ASSERT_TRUE(create && destroy);
    }

    // Calls the servant registered for the method at the route pattern; a body is sent as JSON.
    FakeResponse Call(Companion::IService& service, Companion::ServantType type, const std::string& endPoint,
                      const std::string& path, std::optional<std::string> body = std::nullopt)
    {
        FakeResponse response;
        for (unsigned i = 0; i < service.GetServantCount(); ++i)
        {
            const auto* servant = service.GetServant(i);
            if (servant->GetType() == type && endPoint == servant->GetEndPoint())
            {
                FakeRequest request(path, body);
                if (body)
                    request.Header("content-type", "application/json");
                servant->GetFunction()(service, request, response);
                return response;
            }
        }
        ADD_FAILURE() << endPoint;
        return response;
    }

    FakeResponse GetAt(Companion::IService& service, const std::string& endPoint, const std::string& path)
    {
        return Call(service, Companion::ServantType::Get, endPoint, path);
    }

    // The update text the host's event pump would take now; empty when nothing changed.
    std::string Poll(Companion::IService& service)
    {
        auto* provider = dynamic_cast<Companion::IUpdateProvider*>(&service);
        if (provider == nullptr)
        {
            ADD_FAILURE() << "the service provides no updates";
            return {};
        }
        char buffer[1001] = {};
        int length = 1000;
        provider->GetUpdate(buffer, length);
        return length > 0 ? std::string(buffer, std::size_t(length)) : std::string();
    }

    DynamicLibrary library;
    CreateServiceFunction create = nullptr;
    DestroyServiceFunction destroy = nullptr;
};

} // namespace Corvane::HttpLoom::Test
