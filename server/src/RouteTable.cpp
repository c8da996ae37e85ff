#include "server/src/RouteTable.h"

#include <mutex>
#include <stdexcept>

namespace Corvane::Companion
{

namespace
{

std::vector<std::string> SplitSegments(std::string const& pattern)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;)
    {
        std::size_t const slash = pattern.find('/', start);
        segments.push_back(pattern.substr(start, slash - start));
        if (slash == std::string::npos)
            return segments;
        start = slash + 1;
    }
}

} // namespace

void RouteTable::Set(Method method, std::string const& pattern, Handler handler)
{
    Route route;
    route.pattern = pattern;
    route.segmented = pattern.find("/:") != std::string::npos;
    if (route.segmented)
    {
        route.segments = SplitSegments(pattern);
        for (std::size_t i = 0; i < route.segments.size(); ++i)
        {
            std::string const& name = route.segments[i];
            if (name.empty() || name.front() != ':')
                continue;
            for (std::size_t j = 0; j < i; ++j)
            {
                if (route.segments[j] == name)
                    throw std::invalid_argument("path parameter named twice: " + pattern);
            }
        }
    }
    else
    {
        route.literal = pattern.find_first_of(".[]{}()*+?|^$\\") == std::string::npos;
        if (!route.literal)
            route.expression = std::regex(pattern);
    }
    route.handler = std::make_shared<Handler const>(std::move(handler));

    std::unique_lock lock(mutex_);
    auto& routes = routes_[static_cast<std::size_t>(method)];
    for (auto& existing : routes)
    {
        if (existing.pattern == pattern)
        {
            existing.handler = std::move(route.handler);
            return;
        }
    }
    routes.push_back(std::move(route));
}

RouteTable::HandlerPtr RouteTable::Find(Method method, std::string_view path, PathParams& params) const
{
    std::shared_lock lock(mutex_);
    for (auto const& route : routes_[static_cast<std::size_t>(method)])
    {
        params.clear();
        if (route.Matches(path, params))
            return route.handler;
    }
    params.clear();
    return nullptr;
}

bool RouteTable::Route::Matches(std::string_view path, PathParams& params) const
{
    if (literal)
        return path == pattern;
    if (!segmented)
        return std::regex_match(path.begin(), path.end(), expression);

    std::size_t start = 0;
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        if (start > path.size())
            return false;
        std::size_t slash = path.find('/', start);
        bool const last = i + 1 == segments.size();
        if (last != (slash == std::string_view::npos))
            return false; // the path has fewer or more segments than the pattern
        if (slash == std::string_view::npos)
            slash = path.size();
        std::string_view const segment = path.substr(start, slash - start);
        std::string const& expected = segments[i];
        if (!expected.empty() && expected.front() == ':')
            params.emplace_back(expected.substr(1), std::string(segment));
        else if (segment != expected)
            return false;
        start = slash + 1;
    }
    return true;
}

} // namespace Corvane::Companion
