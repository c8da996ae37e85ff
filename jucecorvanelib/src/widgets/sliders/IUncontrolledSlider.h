#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A small slider bound to no parameter: it shows and drags a plain value that its subclass reads
// (GetValue) and applies (SetValue), and paints it as one filled bar, from an end or, bipolar,
// from the middle.
class IUncontrolledSlider : public DeclarativeUI::SmartComponent
{
public:
    explicit IUncontrolledSlider(const std::string& name) : SmartComponent(name) {}

    // The value to show: -1..1 when bipolar, else 0..1.
    virtual float GetValue() = 0;
    virtual void SetValue(float value) = 0;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void PaintContent(juce::Graphics& g) override;

    float uncontrolledValue = 0.0f;
    bool bipolar = false;
    // 0: the bar grows along the width; any other value: along the height.
    int orientation = 0;
    juce::Colour barColour{0xFF00FFFFu};

protected:
    bool dragging = false;
    float dragValue = -1.0f;
    int lastDragY = 0;
};

} // namespace Corvane::JuceCorvaneLib
