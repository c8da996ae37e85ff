#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that colours the slider's background by its value: a blend from a neutral
// colour towards a positive or a negative one, or the alpha alone growing with the distance of
// the value from an origin.
class WithVaryingColor : public SliderFeature
{
public:
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    // The background colour for a shown value, from the layer's current colour.
    juce::Colour ColourFor(float v, juce::Colour current) const;

    float alphaOrigin = 0.5f;
    float minAlpha = 0.5f;
    float maxAlpha = 1.0f;
    float spread = 1.0f;
    juce::Colour positiveColour{0x00FFFFFFu};
    juce::Colour neutralColour{0x00FFFFFFu};
    juce::Colour negativeColour{0x00FFFFFFu};
};

} // namespace Corvane::JuceCorvaneLib
