#include "httploom/api/desktop/SlPallisStateObserver.h"

#include "httploom/api/SlGeneric.h"
#include "httploom/api/desktop/SlPallisApi.h"

namespace Corvane::LoomApi
{

namespace
{
using K = ParameterKey;

// Every ordinary word of this model is read with request 0.
const ParameterKeyMap kParameterKeyMap = {
    {"/monitoring/volume", {0, 87, 0, K::KindLevel}},
    {"/monitoring/mono", {0, 80, 0, K::KindBit}},
    {"/monitoring/source", {0, 81, 0, K::KindNumber}},
    {"/monitoring/ab_speaker_set", {0, 84, 0, K::KindBool}},
    {"/monitoring/mute", {0, 85, 0, K::KindBool}},
    {"/monitoring/dim", {0, 86, 0, K::KindBool}},
    {"/monitoring/phones/1/mono", {0, 80, 1, K::KindBit}},
    {"/monitoring/phones/2/mono", {0, 80, 2, K::KindBit}},
    {"/monitoring/phones/1/source", {0, 81, 1, K::KindNumber}},
    {"/monitoring/phones/2/source", {0, 81, 2, K::KindNumber}},
    {"/monitoring/phones/2/ab_speaker_set", {0, 89, 0, K::KindBool}},
    {"/clock/sample_rate", {K::kSpecialRequest, K::kSampleRateEntity, 0, K::KindNumber}},
    {"/clock/preferred_source", {K::kSpecialRequest, K::kPreferredSourceEntity, 0, K::KindNumber}},
};

// The key at a position of the list; a position the list does not hold is reported as null
// rather than guessed.
Formatter OptionKey(const std::vector<std::string>& keys)
{
    return [&keys](Value& value, int raw)
    {
        if (raw >= 0 && std::size_t(raw) < keys.size())
            value = keys[std::size_t(raw)];
    };
}

const FormatterMap kFormatterMap = {
    {"/monitoring/volume",
     [](Value& value, int raw) { value = WordToLevel(int16_t(uint16_t(raw)), -76, 0); }},
    {"/clock/preferred_source", OptionKey(SlPallisApi::kAvailableClockSourcesKeys)},
    {"/monitoring/source", OptionKey(SlPallisApi::kAvailableOutputSourcesKeys)},
    {"/monitoring/phones/1/source", OptionKey(SlPallisApi::kAvailableOutputSourcesKeys)},
    {"/monitoring/phones/2/source", OptionKey(SlPallisApi::kAvailableOutputSourcesKeys)},
};
} // namespace

SlPallisStateObserver::SlPallisStateObserver(Clock now)
    : SlStateObserver(&kFormatterMap, &kParameterKeyMap, std::move(now))
{
}

} // namespace Corvane::LoomApi
