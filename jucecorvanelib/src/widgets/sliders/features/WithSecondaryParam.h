#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI
struct TooltipRecord;

// A slider feature that puts the parameter titled "secondary" on the same slider: a drag started
// with shift, control or the right button moves it instead of the main one; a marker and a
// tooltip record can show it.
class WithSecondaryParam : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    float GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float current);
    void Paint(juce::Graphics& g);
    void ParamChanged(std::uint32_t paramId);
    void FillTooltipInfo(std::vector<TooltipRecord>& records);

    juce::Colour secondaryColour{0xffffffffu};
    bool showBothParams = false;
    bool hideSecondaryTooltip = false;
    int secondaryParamIdx = -1;
    bool draggingSecondary = false;
    float lastSecondaryValue = -1.0f;
};

} // namespace Corvane::JuceCorvaneLib
