#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that hides the slider while its shown parameter sits at its default: the
// component turns transparent, or a cover of one colour is painted over it unless it is in use.
class WithHideOnDefaultValue : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    void Paint(juce::Graphics& g);

    juce::Colour hidingColour{0xFF555555u};
    bool hideComponentMode = false;

private:
    bool AtDefault();
};

} // namespace Corvane::JuceCorvaneLib
