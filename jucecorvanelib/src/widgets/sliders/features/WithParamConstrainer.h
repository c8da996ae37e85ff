#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that keeps the dragged value between the bound parameters titled
// "constrain-lower" and "constrain-upper", each with a margin.
class WithParamConstrainer : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    ISlider::DraggedValue AdjustDraggedValue(std::uint32_t paramId, float start, float delta);

    float upperMargin = 0.0f;
    float lowerMargin = 0.0f;
    int upperIndex = -1;
    int lowerIndex = -1;
    float upperBound = 1.0f;
    float lowerBound = 0.0f;

private:
    std::uint32_t IdOf(int index) const { return index == -1 ? ISlider::kNoParam : ParamIdAt(index); }
};

} // namespace Corvane::JuceCorvaneLib
