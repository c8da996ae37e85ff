#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI
struct TooltipRecord;

// A slider feature that joins an on/off parameter titled "Switch" to one end of the travel:
// pushing past that end turns the switch on, pulling back past a threshold turns it off; a
// picture and a tooltip text per state can show the switch.
class WithSwitch : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    void FillTooltipInfo(std::vector<TooltipRecord>& records);
    void Paint(juce::Graphics& g);

    bool switchOn = false;
    bool switchOnMin = true;
    float switchOnState = 1.0f;
    float switchOffState = 0.0f;
    std::string tooltipOn;
    std::string tooltipOff;
    float switchSensitivity = 0.0f;
    int switchParamIndex = -1;
    float dragOrigin = 0.0f;

private:
    float ScreenCoordinate(const juce::MouseEvent& e) const;
    float SwitchEnd() const { return switchOnMin ? 0.0f : 1.0f; }
    void Toggle(const juce::MouseEvent& e, bool on);
};

} // namespace Corvane::JuceCorvaneLib
