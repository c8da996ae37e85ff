#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that draws a translucent band from the slider's position to the feedback value
// the model pushes in, so that both the setting and the actual value show.
class WithGhost : public SliderFeature
{
public:
    // The composer repaints the slider on every feedback value of a slider with a ghost.
    static constexpr bool kRepaintsOnFeedback = true;

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void Paint(juce::Graphics& g);

    juce::Colour ghostColour{0x3fffffffu};
};

} // namespace Corvane::JuceCorvaneLib
