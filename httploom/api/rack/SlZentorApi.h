#pragma once

// The endpoint registry of the rack model (16-channel interface, product id 44832): monitoring,
// clock, presets, analog outputs and inputs, the update subscription, its state observer and its
// load limiter, all set up by the constructor.

#include "httploom/api/IndexRange.h"
#include "httploom/api/PrimaryApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::LoomApi
{

class SlZentorApi : public PrimaryApi
{
public:
    static constexpr uint16_t kProductId = 44832;

    static const std::vector<std::string> kAvailableSampleRatesKeys;
    static const std::vector<std::string> kAvailableSampleRatesValues;
    static const std::vector<std::string> kAvailableClockSourcesKeys;
    static const std::vector<std::string> kAvailableClockSourcesValues;
    static const std::vector<std::string> kAvailableInputSourcesValues;

    // Without limiterThread no load-limiter period ends by itself (tests drive its Tick).
    explicit SlZentorApi(bool limiterThread = true);
};

// Trailing argument of the switch registrations; the rack model passes 0 and nothing reads it.
using Options = int;

// A switch held as a whole word: true when the word is not 0, written as 1 or 0.
template <class T, bool kFlag>
void RegisterInt(SlZentorApi& api, const std::string& path, uint16_t entity, uint16_t param, uint8_t request,
                 Options options);
// One switch per index, held as bit index + offset of the word at param 0, written at that bit.
template <class T, bool kFlag>
void RegisterInts(SlZentorApi& api, const std::string& path, uint16_t entity, uint8_t request,
                  IndexRange range, Options options);

} // namespace Corvane::LoomApi
