#include "httploom/api/rack/SlZentorClock.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlClock.h"
#include "httploom/api/rack/SlZentorApi.h"

namespace Corvane::LoomApi
{

namespace
{
constexpr uint16_t kCurrentSourceEntity = 2;
constexpr uint8_t kCurrentSourceRequest = 1;
} // namespace

void RegisterClockSource(SlZentorApi& api, const std::string& path)
{
    RegisterCurrentClockSource(api, path, kCurrentSourceEntity, kCurrentSourceRequest,
                               SlZentorApi::kAvailableClockSourcesKeys);
}

void RegisterClockSync(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            const uint8_t preferred = PreferredClockSource(device);
            uint16_t word = 0;
            const bool ok = ReadWord(device, kCurrentSourceEntity, 0, kCurrentSourceRequest, word);
            result = word == preferred;
            return ok ? Status::Ok : Status::Error;
        },
        Setter());
}

} // namespace Corvane::LoomApi
