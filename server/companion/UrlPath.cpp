#include "server/companion/UrlPath.h"

#include "server/companion/InvalidArgument.h"
#include "server/companion/UrlHelper.h"

namespace Corvane::Companion
{

UrlPath::UrlPath(std::string const& path) : path_(path)
{
    if (!path_.empty() && path_.back() == '/')
        path_.pop_back();
    if (!UrlHelper::IsValidPath(path_))
        throw InvalidArgument("Invalid url path.");
    hasParameter_ = path_.find(':') != std::string::npos;
}

} // namespace Corvane::Companion
