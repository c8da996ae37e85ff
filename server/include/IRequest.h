#pragma once

// The request as a servant sees it. Every text is null when the item is absent or empty and stays
// valid until the servant function returns.

namespace Corvane::Companion
{

class IRequest
{
public:
    virtual char const* GetBody() const = 0;
    // The path without the query.
    virtual char const* GetPath() const = 0;
    virtual char const* GetPathParam(char const* name) const = 0;
    // The first value of that query parameter.
    virtual char const* GetQueryParam(char const* name) const = 0;
    // The first value of that header; names compare without regard to case.
    virtual char const* GetHeaderParam(char const* name) const = 0;

protected:
    ~IRequest() = default;
};

} // namespace Corvane::Companion
