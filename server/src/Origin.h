#pragma once

// The origin a server was created for (scheme, host and default port), or one item of a
// cross-origin policy. Only http and https are accepted.

#include <cstddef>
#include <string>

namespace Corvane::Companion
{

class Origin
{
public:
    Origin() = default;
    // Throws InvalidArgument for a scheme other than http or https; the empty text is an empty
    // origin.
    explicit Origin(std::string const& url);

    std::string const& GetUrl() const { return url_; }
    bool IsHttps() const { return https_; }
    // -1 when the url names no port.
    int GetPort() const { return port_; }
    // The text between the scheme and the port.
    std::string GetHost() const;

private:
    std::string url_;
    bool https_ = false;
    int port_ = 0;
    std::size_t hostEnd_ = 0;
};

} // namespace Corvane::Companion
