#include "httploom/api/rack/SlZentorClock.h"

#include "httploom/api/SlClock.h"
#include "httploom/api/rack/SlZentorApi.h"
#include "httploom/api/rack/ZentorWords.h"

namespace Corvane::LoomApi
{

using namespace Zentor;

namespace
{
constexpr uint16_t kCurrentSourceEntity = 2;
constexpr uint8_t kCurrentSourceRequest = 1;
} // namespace

void RegisterClockSource(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = ReadWord(device, kCurrentSourceEntity, 0, kCurrentSourceRequest, word);
            // A number outside the list throws; the dispatcher answers it as an error.
            result = SlZentorApi::kAvailableClockSourcesKeys.at(word);
            return ok ? Status::Ok : Status::Error;
        },
        Setter());
}

void RegisterClockSync(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint8_t preferred = 0;
            if (!device->GetClockSource(kClockSelectorEntity, preferred))
                preferred = 0;
            uint16_t word = 0;
            const bool ok = ReadWord(device, kCurrentSourceEntity, 0, kCurrentSourceRequest, word);
            result = word == preferred;
            return ok ? Status::Ok : Status::Error;
        },
        Setter());
}

} // namespace Corvane::LoomApi
