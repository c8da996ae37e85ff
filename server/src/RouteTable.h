#pragma once

// Routes of the server, one ordered list per method, kept apart from the HTTP library so that
// routes can carry ":name" parameters, be replaced in place and be added while requests run.

#include "server/src/PathParams.h"

#include <array>
#include <functional>
#include <memory>
#include <regex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace httplib
{
struct Request;
struct Response;
} // namespace httplib

namespace Corvane::Companion
{

class RouteTable
{
public:
    enum class Method
    {
        Get,
        Put,
        Post,
        Delete,
        Options,
        Patch,
    };
    static constexpr std::size_t kMethodCount = 6;

    using Handler = std::function<void(httplib::Request const&, httplib::Response&, PathParams const&)>;
    using HandlerPtr = std::shared_ptr<Handler const>;

    // A pattern holding "/:" matches segment by segment, ":name" taking any one segment; any other
    // pattern is a regular expression over the whole path (compared as plain text when it holds
    // no expression characters, which gives the same answer faster). Setting a method and pattern that has
    // a route replaces its handler in place, else the route is appended. Throws
    // std::invalid_argument for a parameter named twice and std::regex_error for a bad expression.
    void Set(Method method, std::string const& pattern, Handler handler);

    // The handler of the first matching route, in the order routes were added; null when none
    // matches. params receives the values of the route's parameters.
    HandlerPtr Find(Method method, std::string_view path, PathParams& params) const;

private:
    struct Route
    {
        std::string pattern;
        bool segmented = false;
        bool literal = false;              // a pattern without expression characters matches only itself
        std::vector<std::string> segments; // a parameter segment keeps its leading ':'
        std::regex expression;
        HandlerPtr handler;

        bool Matches(std::string_view path, PathParams& params) const;
    };

    mutable std::shared_mutex mutex_;
    std::array<std::vector<Route>, kMethodCount> routes_;
};

} // namespace Corvane::Companion
