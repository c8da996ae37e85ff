#include "httploom/api/rack/SlZentorMonitoring.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/rack/SlZentorApi.h"

namespace Corvane::LoomApi
{

namespace
{
constexpr uint16_t kFlagsEntity = 78;
constexpr uint8_t kFlagsRequest = 1;
constexpr float kMinimumVolume = -90.0f;
constexpr float kMaximumVolume = 0.0f;

struct Word
{
    uint16_t entity;
    uint16_t param;
    uint8_t request;
};

constexpr Word kStandardVolume{0, 0, 3};
constexpr Word kImmersiveVolume{39, 0, 3};
constexpr Word kStandardMute{7, 0, 0};
constexpr Word kImmersiveMute{40, 0, 3};
constexpr Word kStandardDim{27, 0, 1};
constexpr Word kImmersiveDim{kFlagsEntity, 1, kFlagsRequest};
constexpr Word kAltSpeakerSet{31, 0, 1};
constexpr Word kAltSpeakerSetAvailable{76, 0, 1};
constexpr Word kReferenceLevel{92, 0, 1};
constexpr Word kReferenceLevelRequest{34, 0, 0};

bool Read(DeviceAccess* device, const Word& w, uint16_t& word)
{
    return ReadWord(device, w.entity, w.param, w.request, word);
}

bool Write(DeviceAccess* device, const Word& w, uint16_t word)
{
    return device->SetParameterWord(w.entity, w.param, word, w.request);
}

// Reads the monitoring-flags word; immersive receives its bit 0.
bool ReadMode(DeviceAccess* device, bool& immersive, uint16_t& flags)
{
    const bool ok = ReadWord(device, kFlagsEntity, 0, kFlagsRequest, flags);
    immersive = ok && (flags & 1u) != 0;
    return ok;
}

// A switch kept in a word of each mode; the immersive word is read whole or, for the dim, as
// bit 1 of the flags word that the mode read already gave.
void RegisterModeSwitch(SlZentorApi& api, const std::string& path, Word standard, Word immersiveWord,
                        bool immersiveIsFlagsBit)
{
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            bool immersive = false;
            uint16_t flags = 0;
            if (!ReadMode(device, immersive, flags))
                return Status::Error;
            uint16_t word = 0;
            bool ok = false;
            if (immersive && immersiveIsFlagsBit)
            {
                ok = ReadWord(device, kFlagsEntity, 0, kFlagsRequest, word);
                result = BitOf(word, 1);
            }
            else
            {
                ok = Read(device, immersive ? immersiveWord : standard, word);
                result = word != 0;
            }
            return ok ? Status::Ok : Status::Error;
        },
        [=](DeviceAccess* device, const Value& request, Value& result)
        {
            const bool* on = boost::get<bool>(&request);
            if (on == nullptr)
                return Status::InvalidValueType;
            bool immersive = false;
            uint16_t flags = 0;
            const bool ok = ReadMode(device, immersive, flags);
            result = *on;
            if (!ok)
                return Status::Error;
            return Write(device, immersive ? immersiveWord : standard, *on ? 1 : 0) ? Status::Ok
                                                                                    : Status::Error;
        });
}
} // namespace

void RegisterZentorVolume(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            bool immersive = false;
            uint16_t flags = 0;
            if (!ReadMode(device, immersive, flags))
                return Status::Error;
            uint16_t word = 0;
            const bool ok = Read(device, immersive ? kImmersiveVolume : kStandardVolume, word);
            result = WordToLevel(int16_t(word), kMinimumVolume, kMaximumVolume);
            return ok ? Status::Ok : Status::Error;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            float level = 0;
            if (!NumberOf(request, level))
                return Status::InvalidValueType;
            const float limited = LimitLevel(level, kMinimumVolume, kMaximumVolume, false);
            result = limited;
            const int16_t word = LevelToWord(limited);
            bool immersive = false;
            uint16_t flags = 0;
            if (!ReadMode(device, immersive, flags))
                return Status::Error;
            return Write(device, immersive ? kImmersiveVolume : kStandardVolume, uint16_t(word))
                       ? Status::Ok
                       : Status::Error;
        });
}

void RegisterDim(SlZentorApi& api, const std::string& path)
{
    RegisterModeSwitch(api, path, kStandardDim, kImmersiveDim, true);
}

void RegisterMute(SlZentorApi& api, const std::string& path)
{
    RegisterModeSwitch(api, path, kStandardMute, kImmersiveMute, false);
}

void RegisterAltSpeakerSet(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = Read(device, kAltSpeakerSet, word);
            result = word != 0;
            return ok ? Status::Ok : Status::Error;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            const bool* on = boost::get<bool>(&request);
            if (on == nullptr)
                return Status::InvalidValueType;
            uint16_t available = 0;
            if (!Read(device, kAltSpeakerSetAvailable, available))
                return Status::Error;
            if (available == 0)
                return Status::InvalidRequest;
            result = *on;
            return Write(device, kAltSpeakerSet, *on ? 1 : 0) ? Status::Ok : Status::Error;
        });
}

void RegisterIsAtReferenceLevel(SlZentorApi& api, const std::string& path)
{
    api.Insert(
        path,
        [](DeviceAccess* device, Value& result)
        {
            uint16_t volume = 0;
            uint16_t reference = 0;
            if (!Read(device, kStandardVolume, volume) || !Read(device, kReferenceLevel, reference))
                return Status::Error;
            result = volume == reference;
            return Status::Ok;
        },
        [](DeviceAccess* device, const Value& request, Value& result)
        {
            const bool* on = boost::get<bool>(&request);
            if (on == nullptr)
                return Status::InvalidValueType;
            // Nothing on the device leaves the reference level.
            if (!*on)
                return Status::InvalidValue;
            if (!Write(device, kReferenceLevelRequest, 1))
                return Status::Error;
            result = *on;
            return Status::Ok;
        });
}

} // namespace Corvane::LoomApi
