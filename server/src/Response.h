#pragma once

// The IResponse a servant and the cross-origin policy write into: a thin view over the HTTP
// library's response, valid for the handling of one request.

#include "server/include/IResponse.h"

namespace httplib
{
struct Response;
}

namespace Corvane::Companion
{

class Response : public IResponse
{
public:
    explicit Response(httplib::Response& response);

    int SetStatus(int status, char const* reason) override;
    int SetBody(char const* body, char const* contentType, unsigned int length) override;
    int AddHeader(char const* name, char const* value) override;

private:
    httplib::Response* response_;
};

} // namespace Corvane::Companion
