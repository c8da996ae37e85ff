#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/WithFaderRandom.h"

#include <vector>

namespace Corvane::JuceCorvaneLib
{

// A random fader that draws its cap at the generated position with a translucent marker at the
// set value, colours the cap by discrete step or an "off" colour, and names the generated and
// the set value in its tooltip. Touching the fader clears the deviation.
class WithFaderRandomAndTooltip : public WithFaderRandom
{
public:
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    void Paint(juce::Graphics& g);

    // The position the cap is drawn at, and the cap colour of a position.
    float GeneratedPosition();
    juce::Colour CapColour(float x);

    bool isOctave = false;
    bool isOff = false;
    std::vector<juce::Colour> discreteColours;
    juce::Colour offColour{0x00FFFFFFu};

private:
    void UpdateTooltip();
};

} // namespace Corvane::JuceCorvaneLib
