#pragma once

// The server's cross-origin policy: the set of web origins allowed to call the API. It writes
// their Access-Control-Allow-Origin lines on every route and tells the server whether a
// request's Origin may be served. A wildcard is never granted.

#include "server/src/LogSink.h"

#include <set>
#include <string>
#include <string_view>

namespace Corvane::Companion
{

class IResponse;

class CORSPolicy
{
public:
    explicit CORSPolicy(ILogger* logger);

    // Comma-separated origins; null or empty allows none. 0, 3, 4 or 101 (an item with another
    // scheme than http or https, which leaves the policy empty).
    int Set(char const* text);

    void AddHeader(IResponse& response) const;

    bool IsAllowed(std::string_view origin) const;

    std::set<std::string, std::less<>> const& GetOrigins() const { return origins_; }

private:
    std::set<std::string, std::less<>> origins_;
    LogSink log_;
};

} // namespace Corvane::Companion
