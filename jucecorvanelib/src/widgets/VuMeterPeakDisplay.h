#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The peak readout beside the level meters: shows the highest level in dB ("-inf" for silence,
// "CLIP" at full scale) and refreshes it after the time that the device's reset mode selects, or
// on a double click.
class VuMeterPeakDisplay : public DeclarativeUI::SmartComponent,
                           public DeclarativeUI::IViewControlled,
                           public juce::Timer
{
public:
    // Refresh times of the reset modes 0 … 3, in ms; 0 means no automatic refresh.
    using ResetModeTimes = std::array<int, 4>;
    static constexpr ResetModeTimes kResetModeTimes{0, 0, 1500, 3000};

    VuMeterPeakDisplay(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                       const std::vector<std::uint32_t>& boundIds, std::vector<std::uint32_t> levelIds,
                       int resetModeParamId);
    ~VuMeterPeakDisplay() override;

    // The creator of the "vumeterpeak" element.
    static std::unique_ptr<VuMeterPeakDisplay> Create(const xml_tools::Node& node, const std::string& name,
                                                      DeclarativeUI::SShared& shared);

    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void timerCallback() override;
    void UpdateText();

    void SetResetModeTimes(const ResetModeTimes& times) { resetModeTimes = times; }
    int GetResetTime() const { return resetTime; }
    bool IsAutoReset() const { return autoReset; }
    float GetPeakValue() const { return peakValue; }

private:
    void Refresh();

    std::vector<std::uint32_t> levelParamIds;
    int resetModeParamId = -1;
    bool autoReset = false;
    int resetTime = 1500;
    float peakValue = 0.0f;
    bool displayDb = true;
    ResetModeTimes resetModeTimes = kResetModeTimes;
};

} // namespace Corvane::JuceCorvaneLib
