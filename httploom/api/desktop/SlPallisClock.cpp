#include "httploom/api/desktop/SlPallisClock.h"

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/SlClock.h"
#include "httploom/api/desktop/SlPallisApi.h"

namespace Corvane::LoomApi
{

namespace
{
constexpr uint16_t kSourceInUse = 324;
constexpr uint16_t kSync = 325;
} // namespace

void RegisterClockSync(SlPallisApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = device->GetParameterWord(kSync, 0, word, 0);
            result = int(word);
            return ok ? Status::Ok : Status::Error;
        },
        Setter());
}

void RegisterClockSource(SlPallisApi& api, const std::string& path)
{
    RegisterCurrentClockSource(api, path, kSourceInUse, 0, SlPallisApi::kAvailableClockSourcesKeys);
}

} // namespace Corvane::LoomApi
