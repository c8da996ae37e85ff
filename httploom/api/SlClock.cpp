#include "httploom/api/SlClock.h"

#include "httploom/api/DeviceAccess.h"

#include <boost/variant/get.hpp>

#include <algorithm>

namespace Corvane::LoomApi
{

namespace
{
// 0 when the audio interface is gone or the query fails.
uint8_t CurrentSource(DeviceAccess* device)
{
    uint8_t position = 0;
    if (!device->GetClockSource(kClockSelectorEntity, position))
        position = 0;
    return position;
}
} // namespace

void RegisterPreferredClockSource(PrimaryApi& api, const std::string& path,
                                  const Indexer<std::string>& sources)
{
    api.Insert(
        path,
        [sources](DeviceAccess* device, Value& result)
        {
            result = sources.At(CurrentSource(device));
            return Status::Ok;
        },
        [sources](DeviceAccess* device, const Value& request, Value& result)
        {
            const std::string* name = boost::get<std::string>(&request);
            if (name == nullptr)
                return Status::InvalidValueType;
            result = *name;
            if (!sources.Contains(*name))
                return Status::InvalidValue;
            const uint16_t position = sources.ToIndex(*name);
            if (position == CurrentSource(device))
                return Status::Ignored;
            return device->SetClockSource(kClockSelectorEntity, uint8_t(position), 0) == 0 ? Status::Ok
                                                                                           : Status::Error;
        });
}

void RegisterSampleRate(PrimaryApi& api, const std::string& path, const std::vector<std::string>& rates)
{
    std::vector<int> accepted;
    for (const auto& rate : rates)
        accepted.push_back(std::stoi(rate));
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            const uint32_t rate = device->GetSampleRate();
            result = int(rate);
            return rate != 0 ? Status::Ok : Status::Error;
        },
        [accepted](DeviceAccess* device, const Value& request, Value& result)
        {
            const int* rate = boost::get<int>(&request);
            if (rate == nullptr)
                return Status::InvalidValueType;
            result = *rate;
            if (std::find(accepted.begin(), accepted.end(), *rate) == accepted.end())
                return Status::InvalidValue;
            if (uint32_t(*rate) == device->GetSampleRate())
                return Status::Ignored;
            return device->SetSampleRate(uint32_t(*rate), 0) ? Status::Ok : Status::Error;
        });
}

} // namespace Corvane::LoomApi
