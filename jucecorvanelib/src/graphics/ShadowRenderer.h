#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace Corvane::JuceCorvaneLib
{

// Paints soft shadows of outlines while a component paints: the exact form rasterises the outline
// into a mask and blurs it (Stack Blur, whose cost does not grow with the radius); the rectangle
// and ellipse forms are cheap approximations made of gradient fills. A drop shadow falls outside
// the outline and never over it; an inner shadow lies inside the outline only.
class ShadowRenderer
{
public:
    static void DrawForPath(const juce::DropShadow& shadow, juce::Graphics& g, const juce::Path& path,
                            bool inner);
    static void DrawForRectangle(const juce::DropShadow& shadow, juce::Graphics& g,
                                 const juce::Rectangle<float>& rectangle, bool inner);
    static void DrawForEllipse(const juce::DropShadow& shadow, juce::Graphics& g,
                               const juce::Rectangle<float>& bounds, bool inner);

    // Stack Blur of a single-channel image in place, radius clamped to 2 … 254.
    static void StackBlur(juce::Image& mask, int radius);
    // The published multiplier and shift tables of Stack Blur, indexed by radius (0 … 254).
    static const std::uint16_t kStackBlurMul[255];
    static const std::uint8_t kStackBlurShr[255];
};

} // namespace Corvane::JuceCorvaneLib
