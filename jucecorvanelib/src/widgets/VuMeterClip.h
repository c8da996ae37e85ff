#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include <juce_events/juce_events.h>

#include <array>
#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The clip lamp beside a level meter: a toggle button lit when the device's "Peak" level reaches
// full scale, dark again after the time its "Reset Mode" selects, on a click or on "ResetClip".
class VuMeterClip : public Button, public DeclarativeUI::IViewControlled, public juce::Timer
{
public:
    // Reset times of the reset modes 0 … 3, in ms; 0 means no automatic reset.
    using ResetModeTimes = std::array<int, 4>;
    static constexpr ResetModeTimes kResetModeTimes{200, 0, 1500, 3000};

    VuMeterClip(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                const std::vector<std::uint32_t>& paramIds, int peakParamId, int resetModeParamId);
    ~VuMeterClip() override;

    // The creator of the "vumeterclip" element.
    static std::unique_ptr<VuMeterClip> Create(const xml_tools::Node& node, const std::string& name,
                                               DeclarativeUI::SShared& shared);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void PaintContent(juce::Graphics& g) override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void timerCallback() override;

    void SetResetModeTimes(const ResetModeTimes& times) { resetModeTimes = times; }
    bool IsClipped() const { return clipped; }
    bool IsAutoReset() const { return autoReset; }
    int GetResetTime() const { return resetTime; }

private:
    void Reset();

    int peakParamId = -1;
    int resetModeParamId = -1;
    int resetTime = 0;
    bool clipped = false;
    bool autoReset = false;
    float glowMarginVertical = 0.0f;
    float glowMarginHorizontal = 0.0f;
    ResetModeTimes resetModeTimes = kResetModeTimes;
};

} // namespace Corvane::JuceCorvaneLib
