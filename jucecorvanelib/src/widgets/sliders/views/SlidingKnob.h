#pragma once

#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

namespace Corvane::JuceCorvaneLib
{

// The knob of "slidingknob": on the ring of a SoftKnob a thumb of fixed angular length slides
// along the travel with the value, instead of a span growing from the start. Never bipolar.
class SlidingKnob : public SoftKnob
{
public:
    enum ThumbPosition : int
    {
        Standard = 0,
        Centered = 1,
        Left = 2,
        Right = 3,
    };

    using SoftKnob::SoftKnob;
    ~SlidingKnob() override;

    static ThumbPosition ParseThumbPosition(const std::string& text, const std::string& component);

    void PaintContent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void SetSpecificAttributes(const xml_tools::Node* node, DeclarativeUI::SShared& shared) override;
    // Where the thumb starts for a value, in travel positions.
    float ThumbStart(float value) const;

    float thumbAngle = 0.15707964f;
    ThumbPosition thumbPosition = Standard;
};

} // namespace Corvane::JuceCorvaneLib
