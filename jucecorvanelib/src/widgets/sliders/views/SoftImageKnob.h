#pragma once

#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

namespace Corvane::JuceCorvaneLib
{

// The knob of "softimageknob": a SoftKnob whose background can be tinted, which shows a picture
// while the pointer is over the ring, and whose centre is a picture (with a hover picture)
// instead of the vector disc.
class SoftImageKnob : public SoftKnob
{
public:
    using SoftKnob::SoftKnob;
    ~SoftImageKnob() override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void UpdateAfterChildrenLoading() override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void SetSpecificAttributes(const xml_tools::Node* node, DeclarativeUI::SShared& shared) override;
    void PaintBackgroundImage(juce::Graphics& g) override;
    void PaintRizovi(juce::Graphics& g, bool rizoviHover) override;

    juce::Colour backgroundImageColour{kNoColour};
    juce::Colour spanHoverImageColour{kNoColour};
    // Where the centre picture goes, in pixels at the reference height.
    float rizoviImageX = 0.0f, rizoviImageY = 0.0f, rizoviImageW = 0.0f, rizoviImageH = 0.0f;
    bool rizoviImageRelative = false;
};

} // namespace Corvane::JuceCorvaneLib
