#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that makes a drag move in a fixed number of equal value steps, counted in
// the parameter's units, optionally only while chosen modifier keys are held.
class WithDiscretization : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    ISlider::DraggedValue AdjustDraggedValue(std::uint32_t paramId, float start, float delta);

    int nbDiscretizationSteps = -1;
    int applyOnlyOnModifiers = 0;
};

} // namespace Corvane::JuceCorvaneLib
