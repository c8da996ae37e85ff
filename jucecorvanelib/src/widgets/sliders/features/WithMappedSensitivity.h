#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature whose drag sensitivity depends on the value: a value mapping over
// "min-sensitivity".."max-sensitivity" of the value, or of its distance from the default.
class WithMappedSensitivity : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    float GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float current);

    bool bipolarSensitivity = false;
    ISlider::Mapping sensitivityMapping;
};

} // namespace Corvane::JuceCorvaneLib
