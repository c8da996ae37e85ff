#include "httploom/api/desktop/SlPallisInput.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/desktop/SlPallisApi.h"
#include "httploom/api/desktop/SlPallisOptions.h"

#include <algorithm>

namespace Corvane::LoomApi
{

namespace
{
constexpr uint8_t kRequest = 0;

// Inputs 1 to 4.
constexpr uint16_t kKind = 50;
constexpr uint16_t kKindNone = 0;
constexpr uint16_t kKindLine = 1;
constexpr uint16_t kKindMic = 2;
constexpr uint16_t kPhaseLine = 9;
constexpr uint16_t kPhaseMic = 8;
constexpr uint16_t kPhantom = 49;
constexpr uint16_t kInstrument = 7;
constexpr uint16_t kPadLine = 5;
constexpr uint16_t kPadMic = 4;
constexpr uint16_t kBoost = 6;
// Inputs 5 to 8.
constexpr uint16_t kAvailable = 74;
constexpr uint16_t kPad58 = 63;
constexpr uint16_t kMode56 = 62;
constexpr uint16_t kMode78 = 73;
constexpr uint16_t kLink = 301;
constexpr uint16_t kGain = 296;
constexpr float kGainMinimum = 0;
constexpr float kGainMaximum = 24;

constexpr uint16_t kNoEntity = 0;

bool Read(DeviceAccess* device, uint16_t entity, uint16_t param, uint16_t& word)
{
    return ReadWord(device, entity, param, kRequest, word);
}

bool Write(DeviceAccess* device, uint16_t entity, uint16_t param, uint16_t word)
{
    return device->SetParameterWord(entity, param, word, kRequest);
}

// Position of a key in its list; false when the list does not hold it.
bool PositionOf(const std::vector<std::string>& keys, const std::string& key, uint16_t& position)
{
    auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end())
        return false;
    position = uint16_t(it - keys.begin());
    return true;
}

// The word of a switch of input k (0 to 3) for the input's kind; kNoEntity where that kind
// offers no such switch.
struct SwitchWords
{
    uint16_t line;
    uint16_t mic;
};

Status ReadKind(DeviceAccess* device, uint16_t k, uint16_t& kind)
{
    if (!Read(device, kKind, k, kind))
        return Status::Error;
    if (kind == kKindNone)
        return Status::InvalidRequest;
    if (kind != kKindLine && kind != kKindMic)
        return Status::Error;
    return Status::Ok;
}

Status SwitchEntity(DeviceAccess* device, uint16_t k, SwitchWords words, uint16_t& entity)
{
    uint16_t kind = 0;
    const Status status = ReadKind(device, k, kind);
    if (status != Status::Ok)
        return status;
    entity = kind == kKindLine ? words.line : words.mic;
    return entity == kNoEntity ? Status::InvalidRequest : Status::Ok;
}

void RegisterInput14Switch(SlPallisApi& api, const std::string& pattern, SwitchWords words)
{
    for (uint16_t n = 1; n <= 4; ++n)
    {
        const uint16_t k = n - 1;
        api.Insert(
            Expanded(pattern, n),
            [k, words](DeviceAccess* device, Value& result)
            {
                uint16_t entity = 0;
                const Status status = SwitchEntity(device, k, words, entity);
                if (status != Status::Ok)
                    return status;
                uint16_t word = 0;
                if (!Read(device, entity, 0, word))
                    return Status::Error;
                result = BitOf(word, k);
                return Status::Ok;
            },
            [k, words](DeviceAccess* device, const Value& request, Value& result)
            {
                const bool* on = boost::get<bool>(&request);
                if (on == nullptr)
                    return Status::InvalidValueType;
                uint16_t entity = 0;
                const Status status = SwitchEntity(device, k, words, entity);
                if (status != Status::Ok)
                    return status;
                if (!Write(device, entity, k, *on ? 1 : 0))
                    return Status::Error;
                result = *on;
                return Status::Ok;
            });
    }
}

// Whether input k (0 to 3) of the pairs 5 to 8 is present.
Status CheckAvailable(DeviceAccess* device, uint16_t k)
{
    uint16_t mask = 0;
    if (!Read(device, kAvailable, 0, mask))
        return Status::Error;
    return BitOf(mask, k) ? Status::Ok : Status::InvalidRequest;
}

void RegisterInput14Pad(SlPallisApi& api, const std::string& pattern)
{
    const auto& labels = SlPallisApi::kPadOptionsMicValues; // "Off", "Pad", "Boost"
    for (uint16_t n = 1; n <= 4; ++n)
    {
        const uint16_t k = n - 1;
        api.Insert(
            Expanded(pattern, n),
            [k, labels](DeviceAccess* device, Value& result)
            {
                uint16_t kind = 0;
                const Status status = ReadKind(device, k, kind);
                if (status != Status::Ok)
                    return status;
                uint16_t pad = 0;
                if (kind == kKindLine)
                {
                    if (!Read(device, kPadLine, 0, pad))
                        return Status::Error;
                    result = labels.at(BitOf(pad, k) ? 1 : 0);
                    return Status::Ok;
                }
                uint16_t boost = 0;
                if (!Read(device, kBoost, 0, boost) || !Read(device, kPadMic, 0, pad))
                    return Status::Error;
                result = labels.at(BitOf(boost, k) ? 2 : BitOf(pad, k) ? 1 : 0);
                return Status::Ok;
            },
            [k](DeviceAccess* device, const Value& request, Value& result)
            {
                const std::string* key = boost::get<std::string>(&request);
                if (key == nullptr)
                    return Status::InvalidValueType;
                uint16_t kind = 0;
                const Status status = ReadKind(device, k, kind);
                if (status != Status::Ok)
                    return status;
                uint16_t option = 0;
                if (kind == kKindLine)
                {
                    if (!PositionOf(SlPallisApi::kPadOptionsLineKeys, *key, option))
                        return Status::InvalidValue;
                    if (!Write(device, kPadLine, k, option))
                        return Status::Error;
                    result = *key;
                    return Status::Ok;
                }
                if (!PositionOf(SlPallisApi::kPadOptionsMicKeys, *key, option))
                    return Status::InvalidValue;
                const bool boost = option == 2;
                // Pad and boost exclude each other: the chosen one is written first, then the
                // other cleared. A failed first write stops there and is reported.
                const bool written = boost ? Write(device, kBoost, k, 1) : Write(device, kPadMic, k, option);
                if (!written)
                    return Status::Error;
                if (!(boost ? Write(device, kPadMic, k, 0) : Write(device, kBoost, k, 0)))
                    return Status::Error;
                result = *key;
                return Status::Ok;
            });
    }
}

void RegisterInput58Pad(SlPallisApi& api, const std::string& pattern)
{
    const auto& labels = SlPallisApi::kPadOptionsLineValues; // "Off", "Pad"
    for (uint16_t n = 5; n <= 8; ++n)
    {
        const uint16_t k = n - 5;
        api.Insert(
            Expanded(pattern, n),
            [k, labels](DeviceAccess* device, Value& result)
            {
                const Status status = CheckAvailable(device, k);
                if (status != Status::Ok)
                    return status;
                uint16_t pad = 0;
                if (!Read(device, kPad58, 0, pad))
                    return Status::Error;
                result = labels.at(BitOf(pad, k) ? 1 : 0);
                return Status::Ok;
            },
            [k](DeviceAccess* device, const Value& request, Value& result)
            {
                const std::string* key = boost::get<std::string>(&request);
                if (key == nullptr)
                    return Status::InvalidValueType;
                const Status status = CheckAvailable(device, k);
                if (status != Status::Ok)
                    return status;
                uint16_t option = 0;
                if (!PositionOf(SlPallisApi::kPadOptionsLineKeys, *key, option))
                    return Status::InvalidValue;
                if (!Write(device, kPad58, k, option))
                    return Status::Error;
                result = *key;
                return Status::Ok;
            });
    }
}

// Whether the link word of pair p may be read: the device reports inputs 5 to 8 as absent (mask
// 0, link reads as off), as one pair (3 or 12) or as both (15); any other mask is not understood.
Status LinkReadable(uint16_t mask, uint16_t pair, bool& absent)
{
    absent = mask == 0;
    if (absent || mask == 15)
        return Status::Ok;
    if (mask == 3)
        return pair == 0 ? Status::Ok : Status::Error;
    if (mask == 12)
        return pair == 1 ? Status::Ok : Status::Error;
    return Status::Error;
}

bool PairAvailable(uint16_t mask, uint16_t pair)
{
    return mask == 15 || mask == (pair == 0 ? 3 : 12);
}

// Sets input k of the pairs to level and, while the pair is linked, its partner as well.
Status WriteGain(DeviceAccess* device, uint16_t k, bool linked, float level)
{
    const uint16_t word = uint16_t(LevelToWord(level));
    if (!Write(device, kGain, k, word))
        return Status::Error;
    if (!linked)
        return Status::Ok;
    return Write(device, kGain, k ^ 1u, word) ? Status::Ok : Status::Error;
}

Status ReadLinked(DeviceAccess* device, uint16_t pair, bool& linked)
{
    uint16_t word = 0;
    if (!Read(device, kLink, 0, word))
        return Status::Error;
    linked = BitOf(word, pair);
    return Status::Ok;
}
} // namespace

void RegisterInput14PhaseInvert(SlPallisApi& api, const std::string& pattern)
{
    RegisterInput14Switch(api, pattern, {kPhaseLine, kPhaseMic});
}

void RegisterInput1448V(SlPallisApi& api, const std::string& pattern)
{
    RegisterInput14Switch(api, pattern, {kNoEntity, kPhantom});
}

void RegisterInput14Inst(SlPallisApi& api, const std::string& pattern)
{
    RegisterInput14Switch(api, pattern, {kInstrument, kNoEntity});
}

void RegisterInput18Pad(SlPallisApi& api, const std::string& pattern)
{
    RegisterInput14Pad(api, pattern);
    RegisterInput58Pad(api, pattern);
}

void RegisterInput18PadOptions(SlPallisApi& api, const std::string& pattern)
{
    // Inputs 1 to 4 publish the microphone list whatever their kind.
    RegisterOptions(api, pattern, SlPallisApi::kPadOptionsMicKeys, SlPallisApi::kPadOptionsMicValues,
                    {1, 4, 0});
    RegisterOptions(api, pattern, SlPallisApi::kPadOptionsLineKeys, SlPallisApi::kPadOptionsLineValues,
                    {5, 4, 0});
}

void RegisterInput58Link(SlPallisApi& api, const std::string& pattern)
{
    for (uint16_t n = 5; n <= 8; ++n)
    {
        const uint16_t pair = (n - 5) / 2;
        api.Insert(
            Expanded(pattern, n),
            [pair](DeviceAccess* device, Value& result)
            {
                uint16_t mask = 0;
                if (!Read(device, kAvailable, 0, mask))
                    return Status::Error;
                bool absent = false;
                const Status status = LinkReadable(mask, pair, absent);
                if (status != Status::Ok)
                    return status;
                bool linked = false;
                if (!absent && ReadLinked(device, pair, linked) != Status::Ok)
                    return Status::Error;
                result = linked;
                return Status::Ok;
            },
            [pair](DeviceAccess* device, const Value& request, Value& result)
            {
                const bool* on = boost::get<bool>(&request);
                if (on == nullptr)
                    return Status::InvalidValueType;
                uint16_t mask = 0;
                if (!Read(device, kAvailable, 0, mask))
                    return Status::Error;
                if (!PairAvailable(mask, pair))
                    return Status::InvalidRequest;
                // One word holds both pairs' links: only this pair's bit changes.
                uint16_t links = 0;
                if (!Read(device, kLink, 0, links))
                    return Status::Error;
                const uint16_t bit = uint16_t(1u << pair);
                if (!Write(device, kLink, 0, *on ? uint16_t(links | bit) : uint16_t(links & ~bit)))
                    return Status::Error;
                if (!SetDualChannelsAtSameLowerLevel(device, kGain, uint16_t(2 * pair), kRequest,
                                                     kGainMinimum, kGainMaximum, false))
                    return Status::Error;
                result = *on;
                return Status::Ok;
            });
    }
}

void RegisterInput58Mode(SlPallisApi& api, const std::string& pattern)
{
    // Both inputs of a pair address the pair's one mode word.
    const Indexer<std::string> modes56(SlPallisApi::kModeOptions56Keys);
    const Indexer<std::string> modes78(SlPallisApi::kModeOptions78Keys);
    for (uint16_t n = 5; n <= 8; ++n)
        RegisterCombo(api, Expanded(pattern, n), n <= 6 ? kMode56 : kMode78, 0, kRequest,
                      n <= 6 ? modes56 : modes78);
}

void RegisterInput58ModeOptions(SlPallisApi& api, const std::string& pattern)
{
    RegisterOptions(api, pattern, SlPallisApi::kModeOptions56Keys, SlPallisApi::kModeOptions56Values,
                    {5, 2, 0});
    RegisterOptions(api, pattern, SlPallisApi::kModeOptions78Keys, SlPallisApi::kModeOptions78Values,
                    {7, 2, 0});
}

void RegisterSl4Input58Levels(SlPallisApi& api, const std::string& pattern)
{
    for (uint16_t n = 5; n <= 8; ++n)
    {
        const uint16_t k = n - 5;
        const uint16_t pair = k / 2;
        const std::string path = Expanded(pattern, n);
        api.Insert(
            path,
            [k](DeviceAccess* device, Value& result)
            {
                uint16_t word = 0;
                const bool ok = Read(device, kGain, k, word);
                result = WordToLevel(int16_t(word), kGainMinimum, kGainMaximum);
                return ok ? Status::Ok : Status::Error;
            },
            [k, pair](DeviceAccess* device, const Value& request, Value& result)
            {
                bool linked = false;
                if (ReadLinked(device, pair, linked) != Status::Ok)
                    return Status::Error;
                float level = 0;
                if (!NumberOf(request, level))
                    return Status::Error;
                const float limited = LimitLevel(level, kGainMinimum, kGainMaximum, false);
                result = limited;
                return WriteGain(device, k, linked, limited);
            });
        api.InsertApply(path, "increment_by",
                        [k, pair](DeviceAccess* device, const Value& request, Value& result)
                        {
                            bool linked = false;
                            if (ReadLinked(device, pair, linked) != Status::Ok)
                                return Status::Error;
                            float step = 0;
                            if (!NumberOf(request, step))
                                return Status::InvalidValueType;
                            // Each input moves from its own level: the pair keeps its difference
                            // until a limit is reached.
                            for (uint16_t param : {k, uint16_t(k ^ 1u)})
                            {
                                uint16_t word = 0;
                                if (!Read(device, kGain, param, word))
                                    return Status::Error;
                                const float next =
                                    LimitLevel(WordToLevel(int16_t(word), kGainMinimum, kGainMaximum) + step,
                                               kGainMinimum, kGainMaximum, false);
                                result = next;
                                if (!Write(device, kGain, param, uint16_t(LevelToWord(next))))
                                    return Status::Error;
                                if (!linked)
                                    break;
                            }
                            return Status::Ok;
                        });
    }
}

} // namespace Corvane::LoomApi
