#pragma once

// The one place where an endpoint status becomes the status of the HTTP answer.

#include "httploom/api/Status.h"

namespace Corvane::Companion
{
class IResponse;
}

namespace Corvane::HttpLoom
{

void SetStatusCode(LoomApi::Status status, Companion::IResponse& response);

} // namespace Corvane::HttpLoom
