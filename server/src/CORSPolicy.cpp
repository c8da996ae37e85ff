#include "server/src/CORSPolicy.h"

#include "server/companion/InvalidArgument.h"
#include "server/include/IResponse.h"
#include "server/include/PluginTypes.h"
#include "server/src/Origin.h"

#include <new>

namespace Corvane::Companion
{

namespace
{
constexpr char kSource[] = "CorsPolicy";
}

CORSPolicy::CORSPolicy(ILogger* logger) : log_(logger) {}

int CORSPolicy::Set(char const* text)
{
    try
    {
        origins_.clear();
        if (text == nullptr || *text == '\0')
            return Result::Ok;
        std::string const all(text);
        if (all == "*")
        {
            log_.Warning(
                kSource,
                "Permissive policy not allowed in Release mode. Force switch to restrictive policy.");
            return Result::Ok;
        }
        // Empty items, a trailing comma's among them, are skipped; spaces are part of an item.
        std::size_t start = 0;
        while (start <= all.size())
        {
            std::size_t comma = all.find(',', start);
            if (comma == std::string::npos)
                comma = all.size();
            std::string const item = all.substr(start, comma - start);
            start = comma + 1;
            if (item.empty())
                continue;
            try
            {
                Origin const parsed(item);
            }
            catch (InvalidArgument const& e)
            {
                origins_.clear();
                log_.Error(kSource, "Invalid policy argument. ", item.c_str(),
                           " is invalid: ", e.GetMessage().c_str());
                return Result::InvalidArgument;
            }
            origins_.insert(item);
        }
        return Result::Ok;
    }
    catch (std::bad_alloc const&)
    {
        origins_.clear();
        log_.Exception(kSource, "Bad allocation.");
        return Result::OutOfMemory;
    }
    catch (...)
    {
        origins_.clear();
        return Result::Unexpected;
    }
}

void CORSPolicy::AddHeader(IResponse& response) const
{
    for (auto const& origin : origins_)
    {
        if (response.AddHeader("Access-Control-Allow-Origin", origin.c_str()) != Result::Ok)
            log_.Exception(kSource, "Call to IResponse::AddHeader failed.");
    }
}

bool CORSPolicy::IsAllowed(std::string_view origin) const
{
    return origins_.find(origin) != origins_.end();
}

} // namespace Corvane::Companion
