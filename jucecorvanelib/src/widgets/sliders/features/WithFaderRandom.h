#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/WithFader.h"

namespace Corvane::JuceCorvaneLib
{

// A fader that shows a randomised version of its value, carried by the bound parameters titled
// "rand-amount", "deviation" and "rand-lock": a band over the reachable range and a line at
// the generated position, under the fader's thumb.
class WithFaderRandom : public WithFader
{
public:
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    void Paint(juce::Graphics& g);

    // The deviation, shaped by the triangular distribution when asked, for the main position m.
    float ShapedDeviation(float m) const;
    // Thumb length in pixels.
    float ThumbLength() const;
    // The step of a position on a discrete main parameter of n values.
    static int StepOf(float x, int n);

    int randAmountIndex = -1;
    int deviationIndex = -1;
    int randLockIndex = -1;
    float randAmount = 0.0f;
    float deviation = 0.0f;
    bool randLocked = false;
    bool triangleRandom = false;
    bool showRandomBackground = true;
    bool scaledRandAmount = true;
    juce::Colour randColour{0u};
    juce::Colour randFaderColour{0u};
};

} // namespace Corvane::JuceCorvaneLib
