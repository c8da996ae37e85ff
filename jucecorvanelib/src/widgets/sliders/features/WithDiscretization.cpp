#include "jucecorvanelib/src/widgets/sliders/features/WithDiscretization.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithDiscretization::AddAttributesToMap(AttributesMap& map)
{
    using W = WithDiscretization;
    map.DefReadWrite<W, int>("steps", &W::nbDiscretizationSteps, -1);
    map.DefWrapped<W, int>(
        "apply-discretization-only-on", [](const W& w) { return w.applyOnlyOnModifiers; },
        [](W& w, int flags) { w.applyOnlyOnModifiers = flags; }, 0);
    map.DefineOrGet("apply-discretization-only-on").parser = AttributesMap::WrapParser(
        [](const std::string& text, const std::string&) { return ParseModifierKeys(text); });
}

void WithDiscretization::SetAttributes(const xml_tools::Node* node, const std::string&, SShared& shared,
                                       const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    nbDiscretizationSteps = XMLUtils::GetEvaluatedAttribute<int>(
        "steps", node, style, -1, shared.numericConstants, std::numeric_limits<int>::max());
    applyOnlyOnModifiers =
        GetModifierKeysAttribute("apply-discretization-only-on", node, style, applyOnlyOnModifiers, shared);
    GetSlider().RegisterSlot<void(int)>("SetNbDiscretizationSteps", e_void_int,
                                        [this](int steps) { nbDiscretizationSteps = steps; });
}

ISlider::DraggedValue WithDiscretization::AdjustDraggedValue(std::uint32_t, float start, float delta)
{
    if (applyOnlyOnModifiers != 0 &&
        (juce::ModifierKeys::currentModifiers.getRawFlags() & applyOnlyOnModifiers) == 0)
        return {kNoValue, false};
    if (delta == 0.0f)
        return {start, false};
    if (nbDiscretizationSteps < 2)
        return {kNoValue, false};
    ISlider& slider = GetSlider();
    const ISlider::Mapping& mapping = slider.ControllerOf(ISlider::kNoParam).GetMapping();
    const float top = ISlider::MapValue(mapping, 1.0f);
    const float bottom = ISlider::MapValue(mapping, 0.0f);
    // Both ends mapping to one value leave no step size: no opinion.
    if (top == bottom)
        return {kNoValue, false};
    const float k = static_cast<float>(nbDiscretizationSteps - 1) / (top - bottom);
    const float candidate = ISlider::MapValue(mapping, start + delta);
    const float snapped = std::round(candidate * k) / k;
    const float currentStep = std::round(ISlider::MapValue(mapping, start) * k);
    return {ISlider::UnmapValue(mapping, snapped), snapped != currentStep / k};
}

} // namespace Corvane::JuceCorvaneLib
