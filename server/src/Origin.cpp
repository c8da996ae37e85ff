#include "server/src/Origin.h"

#include "server/companion/InvalidArgument.h"
#include "server/companion/UrlHelper.h"

namespace Corvane::Companion
{

namespace
{
constexpr char kHttp[] = "http://";
constexpr char kHttps[] = "https://";
constexpr std::size_t kHttpLength = sizeof(kHttp) - 1;
constexpr std::size_t kHttpsLength = sizeof(kHttps) - 1;
} // namespace

Origin::Origin(std::string const& url) : url_(url)
{
    if (url_.empty())
        return;
    https_ = url_.compare(0, kHttpsLength, kHttps) == 0;
    if (!https_ && url_.compare(0, kHttpLength, kHttp) != 0)
        throw InvalidArgument("Invalid scheme. Supported schemes are: http and https.");
    // The search starts past "https://" for both schemes.
    std::size_t const colon = url_.size() > kHttpsLength ? url_.find(':', kHttpsLength) : std::string::npos;
    if (colon != std::string::npos && url_[colon - 1] != '/')
    {
        hostEnd_ = colon;
        port_ = UrlHelper::GetPort(url_);
    }
    else
    {
        port_ = -1;
        hostEnd_ = url_.size();
    }
}

std::string Origin::GetHost() const
{
    std::size_t const start = https_ ? kHttpsLength : kHttpLength;
    if (url_.empty() || hostEnd_ < start)
        return {};
    return url_.substr(start, hostEnd_ - start);
}

} // namespace Corvane::Companion
