#include "httploom/api/desktop/SlPallisApi.h"

#include "httploom/api/LoadLimiter.h"
#include "httploom/api/RegisterOption.h"
#include "httploom/api/SlClock.h"
#include "httploom/api/SlGeneric.h"
#include "httploom/api/desktop/SlPallisClock.h"
#include "httploom/api/desktop/SlPallisInput.h"
#include "httploom/api/desktop/SlPallisOptions.h"
#include "httploom/api/desktop/SlPallisOutput.h"
#include "httploom/api/desktop/SlPallisStateObserver.h"

namespace Corvane::LoomApi
{

using Options = SlPallisApi::Options;

const Options SlPallisApi::kAvailableSampleRatesKeys = {"44100", "48000",  "88200",
                                                        "96000", "176400", "192000"};
const Options SlPallisApi::kAvailableSampleRatesValues = {"44.1 kHz", "48.0 kHz",  "88.2 kHz",
                                                          "96.0 kHz", "176.4 kHz", "192.0 kHz"};
const Options SlPallisApi::kAvailableClockSourcesKeys = {"internal", "spdif", "adat", "word"};
const Options SlPallisApi::kAvailableClockSourcesValues = {"Internal", "S/PDIF", "ADAT", "WORD"};
const Options SlPallisApi::kAvailableOutputSourcesKeys = {"main_mix", "cue_mix_1", "cue_mix_2"};
const Options SlPallisApi::kAvailableOutputSourcesValues = {"Main Mix", "Cue Mix 1", "Cue Mix 2"};
const Options SlPallisApi::kAvailableOutputLoopbackSourcesKeys = {"disabled", "main_mix", "cue_mix_1",
                                                                  "cue_mix_2"};
const Options SlPallisApi::kAvailableOutputLoopbackSourcesValues = {"Disabled", "Main Mix", "Cue Mix 1",
                                                                    "Cue Mix 2"};
const Options SlPallisApi::kAvailableOutputAuxLSourcesKeys = {
    "main_left", "cue_1_left", "cue_2_left", "adc_1", "adc_2", "adc_3", "adc_4", "daw"};
const Options SlPallisApi::kAvailableOutputAuxLSourcesValues = {"Main L", "Cue 1 L", "Cue 2 L", "ADC 1",
                                                                "ADC 2",  "ADC 3",   "ADC 4",   "DAW"};
const Options SlPallisApi::kAvailableOutputAuxRSourcesKeys = {
    "main_right", "cue_1_right", "cue_2_right", "adc_1", "adc_2", "adc_3", "adc_4", "daw"};
const Options SlPallisApi::kAvailableOutputAuxRSourcesValues = {"Main R", "Cue 1 R", "Cue 2 R", "ADC 1",
                                                                "ADC 2",  "ADC 3",   "ADC 4",   "DAW"};
const Options SlPallisApi::kAvailableOutputDigitalSpdifSourcesKeys = {"main", "cue1",     "cue2",
                                                                      "usb",  "speakers", "spdif"};
const Options SlPallisApi::kAvailableOutputDigitalSpdifSourcesValues = {"Main", "Cue 1",    "Cue 2",
                                                                        "USB",  "Speakers", "S/PDIF IN 1-2"};
const Options SlPallisApi::kAvailableOutputDigitalAdat12SourcesKeys = {"main", "cue_1", "cue_2", "usb",
                                                                       "adat_in_1_2"};
const Options SlPallisApi::kAvailableOutputDigitalAdat12SourcesValues = {"Main", "Cue 1", "Cue 2", "USB",
                                                                         "ADAT IN 1-2"};
const Options SlPallisApi::kAvailableOutputDigitalAdat34SourcesKeys = {"main", "cue_1", "cue_2", "usb",
                                                                       "adat_in_3_4"};
const Options SlPallisApi::kAvailableOutputDigitalAdat34SourcesValues = {"Main", "Cue 1", "Cue 2", "USB",
                                                                         "ADAT IN 3-4"};
const Options SlPallisApi::kAvailableOutputDigitalAdat56SourcesKeys = {"main", "cue_1", "cue_2", "usb",
                                                                       "adat_in_5_6"};
const Options SlPallisApi::kAvailableOutputDigitalAdat56SourcesValues = {"Main", "Cue 1", "Cue 2", "USB",
                                                                         "ADAT IN 5-6"};
const Options SlPallisApi::kAvailableOutputDigitalAdat78SourcesKeys = {"main", "cue_1", "cue_2", "usb",
                                                                       "adat_in_7_8"};
const Options SlPallisApi::kAvailableOutputDigitalAdat78SourcesValues = {"Main", "Cue 1", "Cue 2", "USB",
                                                                         "ADAT IN 7-8"};
const Options SlPallisApi::kPadOptionsMicKeys = {"off", "pad", "boost"};
const Options SlPallisApi::kPadOptionsMicValues = {"Off", "Pad", "Boost"};
const Options SlPallisApi::kPadOptionsLineKeys = {"off", "pad"};
const Options SlPallisApi::kPadOptionsLineValues = {"Off", "Pad"};
const Options SlPallisApi::kModeOptions56Keys = {"line_trs", "line_rca", "phono"};
const Options SlPallisApi::kModeOptions56Values = {"Line TRS", "Line RCA", "Phono"};
const Options SlPallisApi::kModeOptions78Keys = {"line", "bluetooth"};
const Options SlPallisApi::kModeOptions78Values = {"Line", "Bluetooth"};

namespace
{
constexpr uint8_t kRequest = 0;
constexpr uint32_t kGetsPerSecond = 60;
constexpr uint32_t kSetsPerSecond = 30;
constexpr uint32_t kCheckPeriodMs = 100;
constexpr uint32_t kClockHoldMs = 4000;

Indexer<std::string> IndexerOf(const Options& keys)
{
    return Indexer<std::string>(keys);
}
} // namespace

SlPallisApi::SlPallisApi(bool startLimiterThread) : PrimaryApi(std::make_unique<SlPallisStateObserver>())
{
    // Monitoring.
    RegisterBit(*this, "/monitoring/mono", 80, 0, kRequest);
    RegisterBit(*this, "/monitoring/mute", 85, 0, kRequest);
    RegisterBit(*this, "/monitoring/dim", 86, 0, kRequest);
    RegisterBit(*this, "/monitoring/ab_speaker_set", 84, 0, kRequest);
    RegisterSl4SpeakerLevel(*this, "/monitoring/volume");
    RegisterOption(*this, "/monitoring/source_options", kAvailableOutputSourcesKeys,
                   kAvailableOutputSourcesValues);
    RegisterCombo(*this, "/monitoring/source", 81, 0, kRequest, IndexerOf(kAvailableOutputSourcesKeys));
    RegisterBit(*this, "/monitoring/phones/2/ab_speaker_set", 89, 0, kRequest);
    RegisterCombos(*this, "/monitoring/phones/:index/source", 81, kRequest,
                   IndexerOf(kAvailableOutputSourcesKeys), {1, 2, 0});
    RegisterOptions(*this, "/monitoring/phones/:index/source_options", kAvailableOutputSourcesKeys,
                    kAvailableOutputSourcesValues, {1, 2, 0});
    RegisterBits(*this, "/monitoring/phones/:index/mono", 80, kRequest, {1, 2, 0});

    // Clock.
    RegisterSampleRate(*this, "/clock/sample_rate", kAvailableSampleRatesKeys);
    RegisterOption(*this, "/clock/sample_rate_options", kAvailableSampleRatesKeys,
                   kAvailableSampleRatesValues);
    RegisterPreferredClockSource(*this, "/clock/preferred_source", IndexerOf(kAvailableClockSourcesKeys));
    RegisterOption(*this, "/clock/source_options", kAvailableClockSourcesKeys, kAvailableClockSourcesValues);
    RegisterClockSync(*this, "/clock/sync");
    RegisterClockSource(*this, "/clock/current_source");

    // Inputs.
    RegisterInput14PhaseInvert(*this, "/input/analog/:index/phase_invert");
    RegisterInput1448V(*this, "/input/analog/:index/48v");
    RegisterInput14Inst(*this, "/input/analog/:index/inst");
    RegisterInput18Pad(*this, "/input/analog/:index/pad");
    RegisterInput18PadOptions(*this, "/input/analog/:index/pad_options");
    RegisterInput58Link(*this, "/input/analog/:index/link");
    RegisterInput58Mode(*this, "/input/analog/:index/mode");
    RegisterInput58ModeOptions(*this, "/input/analog/:index/mode_options");
    RegisterSl4Input58Levels(*this, "/input/analog/:index/gain");

    // Aux, S/PDIF, ADAT and loopback outputs.
    RegisterOption(*this, "/output/aux/l/source_options", kAvailableOutputAuxLSourcesKeys,
                   kAvailableOutputAuxLSourcesValues);
    RegisterOption(*this, "/output/aux/r/source_options", kAvailableOutputAuxRSourcesKeys,
                   kAvailableOutputAuxRSourcesValues);
    RegisterCombo(*this, "/output/aux/l/source", 305, 0, kRequest,
                  IndexerOf(kAvailableOutputAuxLSourcesKeys));
    RegisterCombo(*this, "/output/aux/r/source", 305, 1, kRequest,
                  IndexerOf(kAvailableOutputAuxRSourcesKeys));
    RegisterBit(*this, "/output/aux/l/reamp", 90, 0, kRequest);
    RegisterBit(*this, "/output/aux/r/reamp", 90, 1, kRequest);
    RegisterSl4AuxLevels(*this, "/output/aux/:side/volume");
    RegisterSl4AuxLinks(*this, "/output/aux/:side/link");
    RegisterOption(*this, "/output/spdif/source_options", kAvailableOutputDigitalSpdifSourcesKeys,
                   kAvailableOutputDigitalSpdifSourcesValues);
    RegisterCombo(*this, "/output/spdif/source", 321, 0, kRequest,
                  IndexerOf(kAvailableOutputDigitalSpdifSourcesKeys));
    const struct
    {
        const Options& keys;
        const Options& labels;
        IndexRange range;
    } adatPairs[] = {
        {kAvailableOutputDigitalAdat12SourcesKeys, kAvailableOutputDigitalAdat12SourcesValues, {1, 2, 0}},
        {kAvailableOutputDigitalAdat34SourcesKeys, kAvailableOutputDigitalAdat34SourcesValues, {3, 2, 0}},
        {kAvailableOutputDigitalAdat56SourcesKeys, kAvailableOutputDigitalAdat56SourcesValues, {5, 2, 0}},
        {kAvailableOutputDigitalAdat78SourcesKeys, kAvailableOutputDigitalAdat78SourcesValues, {7, 2, 0}},
    };
    for (const auto& pair : adatPairs)
    {
        RegisterOptions(*this, "/output/adat/:index/source_options", pair.keys, pair.labels, pair.range);
        RegisterSl4AdatCombos(*this, "/output/adat/:index/source", 316, kRequest, IndexerOf(pair.keys),
                              pair.range);
    }
    RegisterOption(*this, "/output/loopback/source_options", kAvailableOutputLoopbackSourcesKeys,
                   kAvailableOutputLoopbackSourcesValues);
    RegisterCombo(*this, "/output/loopback/source", 334, 0, kRequest,
                  IndexerOf(kAvailableOutputLoopbackSourcesKeys));

    RegisterUpdatedEndpoints();

    // Last: the limiter reads the registered paths and its checker thread may call setters.
    auto limiter =
        std::make_unique<LoadLimiter>(*this, kGetsPerSecond, kSetsPerSecond, kCheckPeriodMs, false);
    limiter->AddSlowSetRule("/clock/sample_rate", kClockHoldMs);
    limiter->AddSlowSetRule("/clock/preferred_source", kClockHoldMs);
    if (startLimiterThread)
        limiter->Start();
    mLoadLimiter = std::move(limiter);
}

} // namespace Corvane::LoomApi
