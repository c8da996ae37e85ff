#include "httploom/v1/StatusCode.h"

#include "server/include/IResponse.h"

namespace Corvane::HttpLoom
{

void SetStatusCode(LoomApi::Status status, Companion::IResponse& response)
{
    using LoomApi::Status;
    switch (status)
    {
    case Status::Ok:
        response.SetStatus(200, nullptr);
        return;
    case Status::Ignored:
        response.SetStatus(200, "Request ignored");
        return;
    case Status::DeviceNotFound:
        response.SetStatus(403, "Device Not Found");
        return;
    case Status::InvalidDevice:
        response.SetStatus(403, "Invalid Device");
        return;
    case Status::NotAvailable:
        response.SetStatus(404, "Not Available");
        return;
    case Status::ReadOnly:
        response.SetStatus(405, "Read-Only Resource");
        return;
    case Status::InvalidValueType:
        response.SetStatus(400, "Invalid Value Type");
        return;
    case Status::InvalidValue:
        response.SetStatus(400, "Invalid Value");
        return;
    case Status::InvalidRequest:
        response.SetStatus(403, "Invalid Request");
        return;
    case Status::EmptyRequestBody:
        response.SetStatus(400, "Empty Request Body");
        return;
    case Status::InvalidContentType:
        response.SetStatus(400, "Invalid Content Type");
        return;
    case Status::RequestBodyParsingFailed:
        response.SetStatus(400, "Request Body Parsing Failed");
        return;
    case Status::TooManyRequests:
        response.SetStatus(429, "Too Many Requests");
        return;
    default:
        response.SetStatus(500, "Unexpected Error");
        return;
    }
}

} // namespace Corvane::HttpLoom
