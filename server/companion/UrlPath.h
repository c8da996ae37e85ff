#pragma once

// A checked URL path: one trailing '/' removed, and whether it holds a parameter segment. Event
// paths and servant endpoints go through it before they become routes.

#include <string>

namespace Corvane::Companion
{

class UrlPath
{
public:
    // Throws InvalidArgument "Invalid url path." for a path the path rule rejects.
    explicit UrlPath(std::string const& path);

    std::string const& GetPath() const { return path_; }
    bool HasParameter() const { return hasParameter_; }

private:
    std::string path_;
    bool hasParameter_ = false;
};

} // namespace Corvane::Companion
