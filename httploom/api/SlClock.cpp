#include "httploom/api/SlClock.h"

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/EndpointWords.h"

#include <boost/variant/get.hpp>

#include <algorithm>

namespace Corvane::LoomApi
{

uint8_t PreferredClockSource(DeviceAccess* device)
{
    uint8_t position = 0;
    if (!device->GetClockSource(kClockSelectorEntity, position))
        position = 0;
    return position;
}

void RegisterPreferredClockSource(PrimaryApi& api, const std::string& path,
                                  const Indexer<std::string>& sources)
{
    api.Insert(
        path,
        [sources](DeviceAccess* device, Value& result)
        {
            result = sources.At(PreferredClockSource(device));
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
            if (position == PreferredClockSource(device))
                return Status::Ignored;
            return device->SetClockSource(kClockSelectorEntity, uint8_t(position), 0) == 0 ? Status::Ok
                                                                                           : Status::Error;
        });
}

void RegisterCurrentClockSource(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                                const std::vector<std::string>& keys)
{
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = ReadWord(device, entity, 0, request, word);
            // A number outside the list throws; the dispatcher answers it as an error.
            result = keys.at(word);
            return ok ? Status::Ok : Status::Error;
        },
        Setter());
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
