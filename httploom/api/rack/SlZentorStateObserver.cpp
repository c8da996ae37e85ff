#include "httploom/api/rack/SlZentorStateObserver.h"

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/rack/SlZentorApi.h"
#include "httploom/api/rack/SlZentorPreset.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <exception>

namespace Corvane::LoomApi
{

namespace
{
constexpr uint8_t S = ParameterKey::kSpecialRequest;
constexpr uint16_t kSync = 0xFFFD;
constexpr uint16_t kDim = 0xFFFC;
constexpr uint16_t kMute = 0xFFFB;
constexpr uint16_t kPresetName = 0xFFFA;
constexpr uint16_t kIsAtReferenceLevel = 0xFFF9;

const ParameterKeyMap kParameterKeyMap = {
    {"/preset/slot", {3, 8, 0, 4}},
    {"/preset/saved", {3, 9, 0, 4}},
    {"/clock/current_source", {1, 2, 0, 4}},
    {"/monitoring/volume", {3, 0, 0, 5}},
    {"/monitoring/reference_level", {1, 92, 0, 5}},
    {"/monitoring/mono", {1, 26, 0, 1}},
    {"/monitoring/ab_speaker_set", {1, 31, 0, 1}},
    {"/monitoring/bass_management", {1, 78, 2, 2}},
    {"/monitoring/lfe_10db", {1, 78, 3, 2}},
    {"/monitoring/lip_sync", {1, 78, 4, 2}},
    {"/monitoring/mute_fronts", {1, 79, 0, 2}},
    {"/monitoring/solo_fronts", {1, 79, 1, 2}},
    {"/monitoring/mute_left_right", {1, 79, 2, 2}},
    {"/monitoring/solo_left_right", {1, 79, 3, 2}},
    {"/monitoring/mute_rizovi", {1, 79, 4, 2}},
    {"/monitoring/solo_rizovi", {1, 79, 5, 2}},
    {"/monitoring/mute_surrounds", {1, 79, 6, 2}},
    {"/monitoring/solo_surrounds", {1, 79, 7, 2}},
    {"/monitoring/mute_heights", {1, 79, 8, 2}},
    {"/monitoring/solo_heights", {1, 79, 9, 2}},
    {"/monitoring/mute_lfe", {1, 79, 10, 2}},
    {"/monitoring/solo_lfe", {1, 79, 11, 2}},
    {"/clock/sample_rate", {S, ParameterKey::kSampleRateEntity, 0, 4}},
    {"/clock/preferred_source", {S, ParameterKey::kPreferredSourceEntity, 0, 4}},
    {"/clock/sync", {S, kSync, 0, 1}},
    {"/monitoring/dim", {S, kDim, 0, 1}},
    {"/monitoring/mute", {S, kMute, 0, 1}},
    {"/preset/name", {S, kPresetName, 0, 3}},
    {"/monitoring/is_at_reference_level", {S, kIsAtReferenceLevel, 0, 1}},
};

void FormatLevel(Value& value, int raw)
{
    const float level = float(int16_t(uint16_t(raw))) / 256.0f;
    value = std::min(0.0f, std::max(-90.0f, level));
}

// A position outside the list reports null rather than failing the poll.
void FormatClockSource(Value& value, int raw)
{
    const auto& keys = SlZentorApi::kAvailableClockSourcesKeys;
    if (raw >= 0 && std::size_t(raw) < keys.size())
        value = keys[std::size_t(raw)];
    else
        value = boost::blank();
}

const FormatterMap kFormatterMap = {
    {"/preset/saved", [](Value& value, int raw) { value = raw == 0 ? 1 : 0; }},
    {"/clock/current_source", FormatClockSource},
    {"/monitoring/volume", FormatLevel},
    {"/monitoring/reference_level", FormatLevel},
    {"/clock/preferred_source", FormatClockSource},
};

// The monitoring-flags word: bit 0 immersive mode, bit 1 its dim, bits 2 to 4 switches.
const ParameterKey eImmersiveEnabled{1, 78, 0, 2};

const ParameterKey& KeyOf(const ParameterKeyMap& keys, const char* path)
{
    return keys.at(path);
}

// The word under key from the cache, else read from the device (not added to the cache).
bool CachedOrRead(DeviceAccess& device, const ParameterKey& key, const ParameterCache& cache, uint16_t& word)
{
    auto cached = cache.find(key);
    if (cached != cache.end())
    {
        word = cached->second;
        return true;
    }
    word = 0;
    return device.GetParameterWord(key.entity, key.param, word, key.request);
}
} // namespace

SlZentorStateObserver::SlZentorStateObserver(Clock now)
    : SlStateObserver(&kFormatterMap, &kParameterKeyMap, std::move(now))
{
}

void SlZentorStateObserver::InitCache(const std::weak_ptr<DeviceAccess>& device, ParameterCache& cache) const
{
    auto locked = device.lock();
    if (!locked)
        return;
    uint16_t word = 0;
    try
    {
        if (!locked->GetParameterWord(eImmersiveEnabled.entity, 0, word, eImmersiveEnabled.request))
            word = 0;
    }
    catch (const std::exception&)
    {
        word = 0;
    }
    cache[eImmersiveEnabled] = word;
}

Value SlZentorStateObserver::GetSpecialValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                                             ParameterCache& cache) const
{
    try
    {
        const bool immersive = (cache[eImmersiveEnabled] & 1u) != 0;
        const auto& keys = ParameterKeys();
        switch (key.entity)
        {
        case kIsAtReferenceLevel:
        {
            auto locked = device.lock();
            uint16_t volume = 0;
            uint16_t reference = 0;
            if (!locked || !CachedOrRead(*locked, KeyOf(keys, "/monitoring/volume"), cache, volume) ||
                !CachedOrRead(*locked, KeyOf(keys, "/monitoring/reference_level"), cache, reference))
                return Value();
            return Value(volume == reference);
        }
        case kPresetName:
        {
            auto locked = device.lock();
            if (!locked)
                return Value();
            const ParameterKey& slotKey = KeyOf(keys, "/preset/slot");
            auto cached = cache.find(slotKey);
            if (cached == cache.end())
            {
                uint16_t word = 0;
                if (!locked->GetParameterWord(slotKey.entity, slotKey.param, word, slotKey.request))
                    return Value();
                cached = cache.emplace(slotKey, word).first;
            }
            const uint16_t slot = cached->second;
            if (slot == 0xFFFF)
                return Value();
            if (slot == 0)
                return Value(std::string(kFactoryPresetName));
            std::string name;
            if (!ReadPresetName(locked.get(), slot, name, true))
                return Value();
            return Value(name);
        }
        case kMute:
        {
            auto locked = device.lock();
            uint16_t word = 0;
            if (!locked || !(immersive ? locked->GetParameterWord(40, 0, word, 3)
                                       : locked->GetParameterWord(7, 0, word, 0)))
                return Value();
            return Value(int(word));
        }
        case kDim:
        {
            auto locked = device.lock();
            uint16_t word = 0;
            if (!locked)
                return Value();
            if (!immersive)
                return locked->GetParameterWord(27, 0, word, 1) ? Value(int(word)) : Value();
            if (!locked->GetParameterWord(78, 0, word, 1))
                return Value();
            return Value(int((word >> 1) & 1u));
        }
        case kSync:
        {
            auto locked = device.lock();
            if (!locked)
                return Value();
            // The preferred source as the poll reports it, read once per poll.
            const Value preferred =
                SlStateObserver::GetSpecialValue(device, KeyOf(keys, "/clock/preferred_source"), cache);
            const int* position = boost::get<int>(&preferred);
            uint16_t current = 0;
            if (position == nullptr || !locked->GetParameterWord(2, 0, current, 1))
                return Value();
            return Value(current == *position ? 1 : 0);
        }
        default:
            return SlStateObserver::GetSpecialValue(device, key, cache);
        }
    }
    catch (const std::exception&)
    {
        return Value();
    }
}

} // namespace Corvane::LoomApi
