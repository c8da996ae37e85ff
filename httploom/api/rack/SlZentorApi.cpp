#include "httploom/api/rack/SlZentorApi.h"

#include "httploom/api/EndpointWords.h"
#include "httploom/api/Indexer.h"
#include "httploom/api/LoadLimiter.h"
#include "httploom/api/RegisterOption.h"
#include "httploom/api/SlClock.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/rack/SlZentorClock.h"
#include "httploom/api/rack/SlZentorGeneric.h"
#include "httploom/api/rack/SlZentorIO.h"
#include "httploom/api/rack/SlZentorMonitoring.h"
#include "httploom/api/rack/SlZentorPreset.h"
#include "httploom/api/rack/SlZentorStateObserver.h"

#include <type_traits>

namespace Corvane::LoomApi
{

const std::vector<std::string> SlZentorApi::kAvailableSampleRatesKeys = {"44100", "48000",  "88200",
                                                                         "96000", "176400", "192000"};
const std::vector<std::string> SlZentorApi::kAvailableSampleRatesValues = {
    "44.1 kHz", "48.0 kHz", "88.2 kHz", "96.0 kHz", "176.4 kHz", "192.0 kHz"};
const std::vector<std::string> SlZentorApi::kAvailableClockSourcesKeys = {"internal", "adat", "word"};
const std::vector<std::string> SlZentorApi::kAvailableClockSourcesValues = {"Internal", "ADAT", "WORD"};
const std::vector<std::string> SlZentorApi::kAvailableInputSourcesValues = {"Back Line", "Front Line",
                                                                            "Front Mic", "Vudi Front Line"};

namespace
{
constexpr uint32_t kGetsPerSecond = 100;
constexpr uint32_t kSetsPerSecond = 50;
constexpr uint32_t kCheckPeriodMs = 100;
constexpr uint32_t kHoldMs = 4000;

} // namespace

template <class T, bool kFlag>
void RegisterInt(SlZentorApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                 Options)
{
    static_assert(std::is_same<T, bool>::value && !kFlag, "the rack model has switches only");
    api.Insert(
        path,
        [=](DeviceAccess* device, Value& result)
        {
            uint16_t word = 0;
            const bool ok = ReadWord(device, entity, param, request, word);
            result = word != 0;
            return ok ? Status::Ok : Status::Error;
        },
        SwitchSetter(entity, param, request));
}

// The bits of the switches are those of the common registration.
template <class T, bool kFlag>
void RegisterInts(SlZentorApi& api, const std::string& path, uint16_t entity, uint8_t request,
                  IndexRange range, Options)
{
    static_assert(std::is_same<T, bool>::value && !kFlag, "the rack model has switches only");
    RegisterBits(api, path, entity, request, range);
}

template void RegisterInt<bool, false>(SlZentorApi&, const std::string&, uint16_t, uint16_t, uint8_t,
                                       Options);
template void RegisterInts<bool, false>(SlZentorApi&, const std::string&, uint16_t, uint8_t, IndexRange,
                                        Options);

SlZentorApi::SlZentorApi(bool limiterThread) : PrimaryApi(std::make_unique<SlZentorStateObserver>())
{
    RegisterInt<bool, false>(*this, "/monitoring/mono", 26, 0, 1, 0);
    RegisterZentorVolume(*this, "/monitoring/volume");
    RegisterLevel(*this, "/monitoring/reference_level", 92, 0, 1, -90.0f, 0.0f, true);
    RegisterIsAtReferenceLevel(*this, "/monitoring/is_at_reference_level");
    RegisterAltSpeakerSet(*this, "/monitoring/ab_speaker_set");
    RegisterBit(*this, "/monitoring/bass_management", 78, 2, 1);
    RegisterBit(*this, "/monitoring/lfe_10db", 78, 3, 1);
    RegisterBit(*this, "/monitoring/lip_sync", 78, 4, 1);
    const char* const groups[] = {"fronts", "left_right", "rizovi", "surrounds", "heights", "lfe"};
    uint16_t bit = 0;
    for (const char* group : groups)
    {
        RegisterBit(*this, std::string("/monitoring/mute_") + group, 79, bit++, 1);
        RegisterBit(*this, std::string("/monitoring/solo_") + group, 79, bit++, 1);
    }
    RegisterDim(*this, "/monitoring/dim");
    RegisterMute(*this, "/monitoring/mute");

    RegisterClockSource(*this, "/clock/current_source");
    RegisterClockSync(*this, "/clock/sync");
    RegisterSampleRate(*this, "/clock/sample_rate", kAvailableSampleRatesKeys);
    RegisterOption(*this, "/clock/sample_rate_options", kAvailableSampleRatesKeys,
                   kAvailableSampleRatesValues);
    RegisterPreferredClockSource(*this, "/clock/preferred_source",
                                 Indexer<std::string>(kAvailableClockSourcesKeys));
    RegisterOption(*this, "/clock/source_options", kAvailableClockSourcesKeys, kAvailableClockSourcesValues);

    RegisterPresetNames(*this, "/preset/names");
    RegisterPresetName(*this, "/preset/name");
    RegisterPresetSaved(*this, "/preset/saved");
    RegisterPresetSlot(*this, "/preset/slot");
    RegisterPresetSaveTo(*this, "/preset/save_to");

    RegisterLinks(*this, "/output/analog/:index/link", 32, 1, {3, 8, -3});
    RegisterLevels(*this, "/output/analog/:index/volume", 33, 1, -60.0f, 0.0f, false, {3, 8, -3});

    RegisterLinks(*this, "/input/analog/:index/link", 24, 1, {5, 12, -1});
    RegisterLevels(*this, "/input/analog/:index/gain", 20, 1, 0.0f, 12.0f, false, {5, 12, -1});
    RegisterInts<bool, false>(*this, "/input/analog/:index/phase_invert", 19, 1, {5, 12, -1}, 0);
    RegisterInput14PhaseInvert(*this, "/input/analog/:index/phase_invert");
    RegisterInput14Link(*this, "/input/analog/:index/link");
    RegisterInput14Gain(*this, "/input/analog/:index/gain", 0.0f, 12.0f, false);
    RegisterInputSource(*this, "/input/analog/:index/source",
                        Indexer<std::string>(kAvailableInputSourcesValues));
    RegisterInput14Rear(*this, "/input/analog/:index/rear");
    RegisterInput12Inst(*this, "/input/analog/:index/inst");
    RegisterInput1248V(*this, "/input/analog/:index/48v");

    RegisterUpdatedEndpoints();

    // Last: the limiter reads the path sets, and its thread may call the setters.
    auto limiter =
        std::make_unique<LoadLimiter>(*this, kGetsPerSecond, kSetsPerSecond, kCheckPeriodMs, false);
    limiter->AddSlowSetRule("/clock/sample_rate", kHoldMs);
    limiter->AddSlowSetRule("/clock/preferred_source", kHoldMs);
    limiter->AddBlockingSetRule("/preset/slot", kHoldMs);
    // The checker thread reads the rules without a lock: it starts once they are in.
    if (limiterThread)
        limiter->Start();
    mLoadLimiter = std::move(limiter);
}

} // namespace Corvane::LoomApi
