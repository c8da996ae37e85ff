#include "server/src/Request.h"

#include <httplib.h>

namespace Corvane::Companion
{

namespace
{

char const* NonEmpty(std::string const& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// The first value of a name: multimap::find may return any of several equal keys.
template <typename Map> char const* FirstValue(Map const& map, char const* name)
{
    if (name == nullptr)
        return nullptr;
    try
    {
        auto const it = map.lower_bound(name);
        if (it == map.end() || map.key_comp()(name, it->first))
            return nullptr;
        return it->second.c_str();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

Request::Request(httplib::Request const& request, PathParams const& pathParams)
    : request_(&request), pathParams_(&pathParams)
{
}

char const* Request::GetBody() const
{
    return NonEmpty(request_->body);
}

char const* Request::GetPath() const
{
    return NonEmpty(request_->path);
}

char const* Request::GetPathParam(char const* name) const
{
    if (name == nullptr)
        return nullptr;
    for (auto const& [key, value] : *pathParams_)
    {
        if (key == name)
            return value.c_str();
    }
    return nullptr;
}

char const* Request::GetQueryParam(char const* name) const
{
    return FirstValue(request_->params, name);
}

char const* Request::GetHeaderParam(char const* name) const
{
    return FirstValue(request_->headers, name);
}

} // namespace Corvane::Companion
