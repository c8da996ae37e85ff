#pragma once

// The endpoint registry of the desktop interface (product id 44804): monitoring, clock, inputs
// and outputs, the option lists its selectors exchange, its state observer and its load limiter.
// The dispatcher makes one for the plug-in's life.

#include "httploom/api/PrimaryApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::LoomApi
{

class SlPallisApi : public PrimaryApi
{
public:
    using Options = std::vector<std::string>;

    static constexpr uint16_t kProductId = 44804;

    // Keys are what clients exchange; a key's position is the number the device stores. Labels
    // are the display texts at the same positions.
    static const Options kAvailableSampleRatesKeys;
    static const Options kAvailableSampleRatesValues;
    static const Options kAvailableClockSourcesKeys;
    static const Options kAvailableClockSourcesValues;
    static const Options kAvailableOutputSourcesKeys;
    static const Options kAvailableOutputSourcesValues;
    static const Options kAvailableOutputLoopbackSourcesKeys;
    static const Options kAvailableOutputLoopbackSourcesValues;
    static const Options kAvailableOutputAuxLSourcesKeys;
    static const Options kAvailableOutputAuxLSourcesValues;
    static const Options kAvailableOutputAuxRSourcesKeys;
    static const Options kAvailableOutputAuxRSourcesValues;
    static const Options kAvailableOutputDigitalSpdifSourcesKeys;
    static const Options kAvailableOutputDigitalSpdifSourcesValues;
    static const Options kAvailableOutputDigitalAdat12SourcesKeys;
    static const Options kAvailableOutputDigitalAdat12SourcesValues;
    static const Options kAvailableOutputDigitalAdat34SourcesKeys;
    static const Options kAvailableOutputDigitalAdat34SourcesValues;
    static const Options kAvailableOutputDigitalAdat56SourcesKeys;
    static const Options kAvailableOutputDigitalAdat56SourcesValues;
    static const Options kAvailableOutputDigitalAdat78SourcesKeys;
    static const Options kAvailableOutputDigitalAdat78SourcesValues;
    static const Options kPadOptionsMicKeys;
    static const Options kPadOptionsMicValues;
    static const Options kPadOptionsLineKeys;
    static const Options kPadOptionsLineValues;
    static const Options kModeOptions56Keys;
    static const Options kModeOptions56Values;
    static const Options kModeOptions78Keys;
    static const Options kModeOptions78Values;

    // Without startLimiterThread the limiter's periods end only when a test ticks it.
    explicit SlPallisApi(bool startLimiterThread = true);
};

} // namespace Corvane::LoomApi
