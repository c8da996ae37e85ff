#pragma once

// The IRequest a servant reads: a thin view over the HTTP library's request and the path
// parameters its route matched, valid for the handling of one request.

#include "server/include/IRequest.h"
#include "server/src/PathParams.h"

namespace httplib
{
struct Request;
}

namespace Corvane::Companion
{

class Request : public IRequest
{
public:
    Request(httplib::Request const& request, PathParams const& pathParams);

    char const* GetBody() const override;
    char const* GetPath() const override;
    char const* GetPathParam(char const* name) const override;
    char const* GetQueryParam(char const* name) const override;
    char const* GetHeaderParam(char const* name) const override;

private:
    httplib::Request const* request_;
    PathParams const* pathParams_;
};

} // namespace Corvane::Companion
