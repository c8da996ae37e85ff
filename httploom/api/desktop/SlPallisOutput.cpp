#include "httploom/api/desktop/SlPallisOutput.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/desktop/SlPallisApi.h"

namespace Corvane::LoomApi
{

namespace
{
constexpr uint8_t kRequest = 0;
constexpr const char* kIncrement = "increment_by";

constexpr uint16_t kSpeakerSet = 84;
constexpr uint16_t kSpeakerVolume = 87;
constexpr float kVolumeMinimum = -76;
constexpr float kVolumeMaximum = 0;

constexpr uint16_t kAuxLevel = 307;
constexpr uint16_t kAuxLink = 304;
constexpr float kAuxMinimum = -90;
constexpr float kAuxMaximum = 12;

bool Read(DeviceAccess* device, uint16_t entity, uint16_t param, uint16_t& word)
{
    return ReadWord(device, entity, param, kRequest, word);
}

bool Write(DeviceAccess* device, uint16_t entity, uint16_t param, float level)
{
    return device->SetParameterWord(entity, param, uint16_t(LevelToWord(level)), kRequest);
}

float VolumeOf(uint16_t word)
{
    return WordToLevel(int16_t(word), kVolumeMinimum, kVolumeMaximum);
}

float AuxOf(uint16_t word)
{
    return WordToLevel(int16_t(word), kAuxMinimum, kAuxMaximum);
}

float LimitAux(float level)
{
    return LimitLevel(level, kAuxMinimum, kAuxMaximum, true);
}

Status ReadAuxLinked(DeviceAccess* device, bool& linked)
{
    uint16_t word = 0;
    if (!Read(device, kAuxLink, 0, word))
        return Status::Error;
    linked = word != 0;
    return Status::Ok;
}
} // namespace

void RegisterSl4SpeakerLevel(SlPallisApi& api, const std::string& path)
{
    // The volume word is the selected speaker set's: its param is the speaker-set word.
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t set = 0;
            if (!Read(device, kSpeakerSet, 0, set))
                return Status::Error;
            uint16_t word = 0;
            const bool ok = Read(device, kSpeakerVolume, set, word);
            result = VolumeOf(word);
            return ok ? Status::Ok : Status::Error;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            uint16_t set = 0;
            if (!Read(device, kSpeakerSet, 0, set))
                return Status::Error;
            float level = 0;
            if (!NumberOf(request, level))
                return Status::InvalidValueType;
            const float limited = LimitLevel(level, kVolumeMinimum, kVolumeMaximum, true);
            result = limited;
            return Write(device, kSpeakerVolume, set, limited) ? Status::Ok : Status::Error;
        });
    api.InsertApply(path, kIncrement,
                    [](DeviceAccess* device, const Value& request, Value& result)
                    {
                        uint16_t set = 0;
                        if (!Read(device, kSpeakerSet, 0, set))
                            return Status::Error;
                        float step = 0;
                        if (!NumberOf(request, step))
                            return Status::InvalidValueType;
                        uint16_t word = 0;
                        if (!Read(device, kSpeakerVolume, set, word))
                            return Status::Error;
                        const float next =
                            LimitLevel(VolumeOf(word) + step, kVolumeMinimum, kVolumeMaximum, true);
                        result = next;
                        return Write(device, kSpeakerVolume, set, next) ? Status::Ok : Status::Error;
                    });
}

void RegisterSl4AuxLevels(SlPallisApi& api, const std::string& pattern)
{
    const char* sides[] = {"l", "r"};
    for (uint16_t side = 0; side < 2; ++side)
    {
        const uint16_t other = 1 - side;
        const std::string path = Expanded(pattern, ":side", sides[side]);
        api.Insert(
            path,
            [side](DeviceAccess* device, Value& result)
            {
                uint16_t word = 0;
                const bool ok = Read(device, kAuxLevel, side, word);
                result = AuxOf(word);
                return ok ? Status::Ok : Status::Error;
            },
            [side, other](DeviceAccess* device, const Value& request, Value& result)
            {
                bool linked = false;
                if (ReadAuxLinked(device, linked) != Status::Ok)
                    return Status::Error;
                float level = 0;
                if (!NumberOf(request, level))
                    return Status::Error;
                const float limited = LimitAux(level);
                result = limited;
                if (!Write(device, kAuxLevel, side, limited))
                    return Status::Error;
                if (!linked)
                    return Status::Ok;
                return Write(device, kAuxLevel, other, limited) ? Status::Ok : Status::Error;
            });
        api.InsertApply(path, kIncrement,
                        [side, other](DeviceAccess* device, const Value& request, Value& result)
                        {
                            bool linked = false;
                            if (ReadAuxLinked(device, linked) != Status::Ok)
                                return Status::Error;
                            float step = 0;
                            if (!NumberOf(request, step))
                                return Status::Error;
                            // Each side moves from its own level.
                            for (uint16_t param : {side, other})
                            {
                                uint16_t word = 0;
                                if (!Read(device, kAuxLevel, param, word))
                                    return Status::Error;
                                const float next = LimitAux(AuxOf(word) + step);
                                result = next;
                                if (!Write(device, kAuxLevel, param, next))
                                    return Status::Error;
                                if (!linked)
                                    break;
                            }
                            return Status::Ok;
                        });
    }
}

void RegisterSl4AuxLinks(SlPallisApi& api, const std::string& pattern)
{
    const Getter get = [](DeviceAccess* device, Value& result)
    {
        bool linked = false;
        if (ReadAuxLinked(device, linked) != Status::Ok)
            return Status::Error;
        result = linked;
        return Status::Ok;
    };
    const Setter set = [](DeviceAccess* device, const Value& request, Value& result)
    {
        uint16_t word = 0;
        if (!Read(device, kAuxLink, 0, word))
            return Status::Error;
        const bool* on = boost::get<bool>(&request);
        if (on == nullptr)
            return Status::InvalidValueType;
        if (word == (*on ? 1 : 0))
        {
            result = *on;
            return Status::Ok;
        }
        if (!device->SetParameterWord(kAuxLink, 0, *on ? 1 : 0, kRequest))
            return Status::Error;
        // Linking brings the louder side down to the quieter one.
        if (*on &&
            !SetDualChannelsAtSameLowerLevel(device, kAuxLevel, 0, kRequest, kAuxMinimum, kAuxMaximum, true))
            return Status::Error;
        result = *on;
        return Status::Ok;
    };
    for (const char* side : {"l", "r"})
        api.Insert(Expanded(pattern, ":side", side), get, set);
}

void RegisterSl4AdatCombos(SlPallisApi& api, const std::string& pattern, uint16_t entity, uint8_t request,
                           const Indexer<std::string>& options, IndexRange range)
{
    // Each pair of outputs shares one source word; the range's offset is not used.
    ForEachIndex(range,
                 [&](unsigned index, uint16_t) {
                     RegisterCombo(api, Expanded(pattern, index), entity, uint16_t((index - 1) / 2), request,
                                   options);
                 });
}

} // namespace Corvane::LoomApi
