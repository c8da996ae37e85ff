#pragma once

// A small model registry over FakeDevice words: each endpoint is one word (entity n, param 0,
// request 0) read as an int and written from an int.

#include "TestDoubles.h"
#include "httploom/api/PrimaryApi.h"

#include <boost/variant/get.hpp>

namespace Corvane::LoomApi::Test
{

constexpr uint16_t kModelPid = 0x1234;
constexpr uint16_t kOtherPid = 0x4321;

inline Getter WordGetter(uint16_t entity)
{
    return [entity](DeviceAccess* device, Value& result)
    {
        uint16_t word = 0;
        if (!device->GetParameterWord(entity, 0, word, 0))
            return Status::Error;
        result = int(word);
        return Status::Ok;
    };
}

inline Setter WordSetter(uint16_t entity)
{
    return [entity](DeviceAccess* device, const Value& request, Value& result)
    {
        const bool* flag = boost::get<bool>(&request);
        const int asInt = flag != nullptr ? int(*flag) : 0;
        const int* value = flag != nullptr ? &asInt : boost::get<int>(&request);
        if (value == nullptr)
            return Status::InvalidValueType;
        if (*value < 0 || *value > 0xFFFF)
            return Status::InvalidValue;
        result = *value;
        return device->SetParameterWord(entity, 0, uint16_t(*value), 0) ? Status::Ok : Status::Error;
    };
}

inline void AddWord(PrimaryApi& api, const std::string& path, uint16_t entity, bool get = true,
                    bool set = true)
{
    api.Insert(path, get ? WordGetter(entity) : Getter(), set ? WordSetter(entity) : Setter());
}

// Entities: the position of the path in this list, from 1.
inline const std::vector<std::string>& TestPaths()
{
    static const std::vector<std::string> paths = {
        "/monitoring/volume",
        "/monitoring/mute",
        "/monitoring/phones/1/volume",
        "/monitoring/phones/2/volume",
        "/output/analog/1/volume",
        "/output/analog/2/volume",
        "/preset/slot",
        "/preset/name",
        "/preset/save_to",
        "/preset/saved",
        "/clock/locked",
    };
    return paths;
}

inline uint16_t EntityOf(const std::string& path)
{
    const auto& paths = TestPaths();
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path)
            return uint16_t(i + 1);
    return 0;
}

// Preset slot is write-only, the source options read-only; volumes take "increment_by".
inline std::unique_ptr<PrimaryApi> MakeTestModel(std::unique_ptr<IStateObserver> observer = nullptr)
{
    auto api = std::make_unique<PrimaryApi>(std::move(observer));
    for (const auto& path : TestPaths())
        AddWord(*api, path, EntityOf(path), path != "/preset/slot", path != "/clock/locked");
    const uint16_t volume = EntityOf("/monitoring/volume");
    api->InsertApply("/monitoring/volume", "increment_by",
                     [volume](DeviceAccess* device, const Value& request, Value& result)
                     {
                         const int* step = boost::get<int>(&request);
                         if (step == nullptr)
                             return Status::InvalidValueType;
                         uint16_t word = 0;
                         device->GetParameterWord(volume, 0, word, 0);
                         word = uint16_t(word + *step);
                         result = int(word);
                         return device->SetParameterWord(volume, 0, word, 0) ? Status::Ok : Status::Error;
                     });
    api->RegisterUpdatedEndpoints();
    return api;
}

inline void FillWords(FakeDevice& device)
{
    for (const auto& path : TestPaths())
        device.words[{EntityOf(path), 0, 0}] = EntityOf(path) * 10;
}

} // namespace Corvane::LoomApi::Test
