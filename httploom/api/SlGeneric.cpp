#include "httploom/api/SlGeneric.h"

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/EndpointWords.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::LoomApi
{

namespace
{
constexpr const char* kIncrement = "increment_by";
} // namespace

float WordToLevel(int16_t word, float minimum, float maximum)
{
    return std::min(maximum, std::max(minimum, float(word) / 256.0f));
}

float LimitLevel(float level, float minimum, float maximum, bool muteAtMinimum)
{
    float limited = std::isnan(level) ? minimum : std::max(level, minimum);
    limited = std::min(limited, maximum);
    if (muteAtMinimum && limited == minimum)
        return -std::numeric_limits<float>::infinity();
    return limited;
}

int16_t LevelToWord(float level)
{
    const float scaled = level * 256.0f;
    if (scaled <= -32768.0f)
        return -32768;
    if (scaled >= 32767.0f)
        return 32767;
    return int16_t(std::trunc(scaled));
}

Setter SwitchSetter(uint16_t entity, uint16_t param, uint8_t request)
{
    return [=](DeviceAccess* device, const Value& request_, Value& result)
    {
        const bool* on = boost::get<bool>(&request_);
        if (on == nullptr)
            return Status::InvalidValueType;
        result = *on;
        return device->SetParameterWord(entity, param, *on ? 1 : 0, request) ? Status::Ok : Status::Error;
    };
}

void RegisterLevel(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                   float minimum, float maximum, bool muteAtMinimum)
{
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = ReadWord(device, entity, param, request, word);
            result = WordToLevel(int16_t(word), minimum, maximum);
            return ok ? Status::Ok : Status::Error;
        },
        [=](DeviceAccess* device, const Value& request_, Value& result)
        {
            float level = 0;
            if (!NumberOf(request_, level))
                return Status::InvalidValueType;
            const float limited = LimitLevel(level, minimum, maximum, muteAtMinimum);
            result = limited;
            return device->SetParameterWord(entity, param, uint16_t(LevelToWord(limited)), request)
                       ? Status::Ok
                       : Status::Error;
        });
    api.InsertApply(path, kIncrement,
                    [=](DeviceAccess* device, const Value& request_, Value& result)
                    {
                        float step = 0;
                        if (!NumberOf(request_, step))
                            return Status::InvalidValueType;
                        uint16_t word = 0;
                        if (!ReadWord(device, entity, param, request, word))
                            return Status::Error;
                        const float current = WordToLevel(int16_t(word), minimum, maximum);
                        const float next = LimitLevel(current + step, minimum, maximum, muteAtMinimum);
                        result = next;
                        return device->SetParameterWord(entity, param, uint16_t(LevelToWord(next)), request)
                                   ? Status::Ok
                                   : Status::Error;
                    });
}

void RegisterLevels(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request, float minimum,
                    float maximum, bool muteAtMinimum, IndexRange range)
{
    ForEachIndex(range,
                 [&](unsigned index, uint16_t param) {
                     RegisterLevel(api, Expanded(path, index), entity, param, request, minimum, maximum,
                                   muteAtMinimum);
                 });
}

void RegisterBit(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t bit, uint8_t request)
{
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            if (!ReadWord(device, entity, 0, request, word))
                return Status::Error;
            result = BitOf(word, bit % 32u);
            return Status::Ok;
        },
        SwitchSetter(entity, bit, request));
}

void RegisterBits(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                  IndexRange range)
{
    ForEachIndex(range, [&](unsigned index, uint16_t bit)
                 { RegisterBit(api, Expanded(path, index), entity, bit, request); });
}

void RegisterCombo(PrimaryApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                   const Indexer<std::string>& options)
{
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            if (!ReadWord(device, entity, param, request, word))
                return Status::Error;
            result = options.At(word);
            return Status::Ok;
        },
        [=](DeviceAccess* device, const Value& request_, Value& result)
        {
            const std::string* key = boost::get<std::string>(&request_);
            if (key == nullptr)
                return Status::InvalidValueType;
            if (!options.Contains(*key))
                return Status::InvalidValue;
            if (!device->SetParameterWord(entity, param, options.ToIndex(*key), request))
                return Status::Error;
            result = *key;
            return Status::Ok;
        });
}

void RegisterCombos(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                    const Indexer<std::string>& options, IndexRange range)
{
    ForEachIndex(range, [&](unsigned index, uint16_t param)
                 { RegisterCombo(api, Expanded(path, index), entity, param, request, options); });
}

bool SetDualChannelsAtSameLowerLevel(DeviceAccess* device, uint16_t entity, uint16_t param, uint8_t request,
                                     float minimum, float maximum, bool muteAtMinimum)
{
    uint16_t word = 0;
    if (!ReadWord(device, entity, param, request, word))
        return false;
    const float left = WordToLevel(int16_t(word), minimum, maximum);
    if (!ReadWord(device, entity, uint16_t(param + 1), request, word))
        return false;
    const float right = WordToLevel(int16_t(word), minimum, maximum);
    const bool writeLeft = left >= right;
    const float level = LimitLevel(writeLeft ? right : left, minimum, maximum, muteAtMinimum);
    return device->SetParameterWord(entity, writeLeft ? param : uint16_t(param + 1),
                                    uint16_t(LevelToWord(level)), request);
}

} // namespace Corvane::LoomApi
