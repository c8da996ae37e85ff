#include "server/include/ServerEntryPoints.h"

#include "server/include/PluginTypes.h"
#include "server/src/Server.h"

#include <new>

// Nothing leaves these functions as an exception: the host may be built with another compiler.

#define SL_EXPORT __attribute__((visibility("default")))

extern "C" SL_EXPORT int CreateServer(Corvane::Companion::IServer** server, char const* origin,
                                      char const* policy, Corvane::Companion::ILogger* logger)
{
    using namespace Corvane::Companion;
    if (server == nullptr)
        return Result::InvalidArgument;
    *server = nullptr;
    Server* created = nullptr;
    try
    {
        created = new (std::nothrow) Server(logger);
    }
    catch (std::bad_alloc const&)
    {
        return Result::OutOfMemory;
    }
    catch (...)
    {
        return Result::Unexpected;
    }
    if (created == nullptr)
        return Result::OutOfMemory;
    int const result = created->Init(origin, policy);
    if (result != Result::Ok)
    {
        delete created;
        return result;
    }
    *server = created;
    return Result::Ok;
}

extern "C" SL_EXPORT int DestroyServer(Corvane::Companion::IServer* server)
{
    using namespace Corvane::Companion;
    if (server == nullptr)
        return Result::Ok;
    auto* concrete = static_cast<Server*>(server);
    int result = Result::Failed;
    try
    {
        result = concrete->Stop();
        delete concrete;
    }
    catch (...)
    {
        result = Result::Unexpected;
    }
    return result;
}
