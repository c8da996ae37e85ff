#include "httploom/plugin/SonicLoomHttpEntryPoints.h"

#include "httploom/plugin/SlManagerDirectory.h"
#include "httploom/v1/SonicloomHttpApiV1.h"
#include "logging/Log.h"

#include <new>

using Corvane::HttpLoom::SlManagerDirectory;
using Corvane::HttpLoom::SonicloomHttpApiV1;

extern "C" __attribute__((visibility("default"))) int
CreateSonicLoomHttpService(Corvane::Companion::IService** service,
                           Corvane::SonicLoomLib::SLManager const* manager, int apiVersion)
{
    if (service == nullptr || manager == nullptr || apiVersion != SonicloomHttpApiV1::kApiVersion)
        return 1;
    try
    {
        auto directory = std::make_unique<SlManagerDirectory>(*manager);
        auto* created = new (std::nothrow) SonicloomHttpApiV1(std::move(directory));
        *service = created;
        return created != nullptr ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        WriteLog("httploom", ELogLevel::Error, "creating the http service failed: ", e.what());
    }
    catch (...)
    {
    }
    *service = nullptr;
    return 1;
}

extern "C" __attribute__((visibility("default"))) int
DestroySonicLoomHttpService(Corvane::Companion::IService* service, int apiVersion)
{
    if (apiVersion != SonicloomHttpApiV1::kApiVersion)
        return 1;
    if (service == nullptr)
        return 0;
    try
    {
        delete static_cast<SonicloomHttpApiV1*>(service);
    }
    catch (...)
    {
    }
    return 0;
}
