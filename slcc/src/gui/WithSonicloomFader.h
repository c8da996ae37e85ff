#pragma once

#include "slcc/src/gui/SonicloomFaderBase.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <string>

namespace juce
{
class Component;
}

namespace Corvane::SonicLoom
{

// The application's fader feature of a slider: paints, as the slider's content, the zero bar at
// the parameter's zero and the thumb at the current value, either a picture chosen by state or
// two circles with a soft glow.
//
// It reads its slider through the operations below. The slider feature base that gives them
// from the slider (its fields, thumb rectangle and parameter binding) comes with the slider
// composers; until then a slider implements them itself.
class WithSonicloomFader : public SonicloomFaderBase
{
public:
    virtual ~WithSonicloomFader() = default;

    // Draws through the graphics context only; keeps no state. A slider that has not recorded
    // its reference height yet paints nothing.
    void Paint(juce::Graphics& g);

protected:
    // The slider's component: its size, isEnabled and isMouseOver (children excluded).
    virtual const juce::Component& GetSliderComponent() const = 0;
    // The index of the parameter the slider paints ("SetParamIdxToPaint").
    virtual std::size_t GetParamIdxToPaint() const = 0;
    // The normalised value of the parameter at that index of the slider's binding.
    virtual float GetPaintedValue(std::size_t index) const = 0;
    // The slider's "reverse" setting.
    virtual bool IsReversed() const = 0;
    // The component height the slider recorded once its layout was built; 0 before.
    virtual int GetReferenceHeight() const = 0;
    // The view's thumb rectangle for a value and a thumb length.
    virtual juce::Rectangle<float> GetThumbRectangle(float value, float length) const = 0;
    // Mouse over the slider, or its hover forced.
    virtual bool IsSliderHovered() const = 0;
    // The picture the image manager's cache holds under the text; an empty image when none.
    virtual juce::Image GetCachedImage(const std::string& name) const;
};

} // namespace Corvane::SonicLoom
