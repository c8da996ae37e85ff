#include "server/src/Response.h"

#include "server/include/PluginTypes.h"

#include <httplib.h>

#include <cstring>
#include <new>

namespace Corvane::Companion
{

namespace
{
template <typename Action> int Guarded(Action&& action)
{
    try
    {
        return action();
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
} // namespace

Response::Response(httplib::Response& response) : response_(&response) {}

int Response::SetStatus(int status, char const* reason)
{
    return Guarded(
        [&]
        {
            response_->status = status;
            if (reason != nullptr)
                response_->reason = reason;
            return Result::Ok;
        });
}

int Response::SetBody(char const* body, char const* contentType, unsigned int length)
{
    if (body == nullptr)
        return Result::Unexpected;
    return Guarded(
        [&]
        {
            std::size_t const size = length != 0 ? length : std::strlen(body);
            response_->body.assign(body, size);
            response_->headers.erase("Content-Type");
            if (contentType != nullptr)
                response_->set_header("Content-Type", contentType);
            return Result::Ok;
        });
}

int Response::AddHeader(char const* name, char const* value)
{
    if (name == nullptr || value == nullptr)
        return Result::Unexpected;
    // set_header appends a line; it drops names and values carrying CR or LF.
    return Guarded(
        [&]
        {
            response_->set_header(name, value);
            return Result::Ok;
        });
}

} // namespace Corvane::Companion
