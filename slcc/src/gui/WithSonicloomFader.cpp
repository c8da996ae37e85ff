#include "slcc/src/gui/WithSonicloomFader.h"

#include "jucecorvanelib/src/CorvaneImageManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace Corvane::SonicLoom
{
namespace
{

enum class ThumbState
{
    Normal,
    Hover,
    Active,
    Disabled
};

juce::Colour ByState(ThumbState state, std::uint32_t normal, std::uint32_t hover, std::uint32_t active,
                     std::uint32_t disabled)
{
    switch (state)
    {
    case ThumbState::Hover:
        return juce::Colour(hover);
    case ThumbState::Active:
        return juce::Colour(active);
    case ThumbState::Disabled:
        return juce::Colour(disabled);
    case ThumbState::Normal:
        break;
    }
    return juce::Colour(normal);
}

} // namespace

juce::Image WithSonicloomFader::GetCachedImage(const std::string& name) const
{
    if (name.empty())
        return {};
    return CSingleton<JuceCorvaneLib::CorvaneImageManager>::getInstance()->FindCachedImage(name);
}

void WithSonicloomFader::Paint(juce::Graphics& g)
{
    const juce::Component& slider = GetSliderComponent();
    const int referenceHeight = GetReferenceHeight();
    // Before the layout is built there is no scale to paint at.
    if (referenceHeight <= 0)
        return;

    float value = GetPaintedValue(GetParamIdxToPaint());
    if (IsReversed())
        value = 1.0f - value;
    const float w = static_cast<float>(slider.getWidth());
    const float h = static_cast<float>(slider.getHeight());
    const float href = static_cast<float>(referenceHeight);
    const juce::Rectangle<float> a = GetThumbRectangle(value, w);
    const juce::Rectangle<float> z = GetThumbRectangle(zeroPosition, w);
    const float cyA = a.getY() + a.getHeight() * 0.5f;
    const float cyZ = z.getY() + z.getHeight() * 0.5f;
    const bool atZero = std::abs(cyA - cyZ) <= 0.01f;
    const float s = h / href;
    const float t = 1.5f * s;

    // The current colour also sets the alpha at which a thumb picture is composed.
    g.setColour(juce::Colour(atZero ? zeroBarActiveColour : zeroBarColour));
    if (displayZeroBar)
    {
        float bar = 0.0f;
        float margin = 0.0f;
        if (zeroBarWidth > 0)
        {
            bar = h * static_cast<float>(zeroBarWidth) / href;
            margin = (z.getWidth() - bar) * 0.5f;
        }
        else
        {
            bar = z.getWidth() - 3.0f * s;
            margin = t;
        }
        const float y = cyZ - 0.75f * s;
        if (!splitZeroBar)
        {
            g.fillRect(juce::Rectangle<float>(z.getX() + margin, y, bar, t));
        }
        else
        {
            g.fillRect(juce::Rectangle<float>(z.getX() + margin, y, bar / 3.0f, t));
            g.fillRect(juce::Rectangle<float>(z.getX() + margin + bar * 2.0f / 3.0f, y, bar / 3.0f, t));
        }
    }

    if (GetCachedImage(imageName).isValid())
    {
        const juce::Image picture = GetCachedImage(IsSliderHovered() ? imageHoverName
                                                   : atZero          ? imageZeroDbName
                                                                     : imageName);
        if (!picture.isValid())
            return;
        const juce::Rectangle<float> r = atZero ? z : a;
        const float pw = static_cast<float>(picture.getWidth());
        const float ph = static_cast<float>(picture.getHeight());
        const float dw = r.getWidth() / 1.3f;
        const float dh = r.getWidth() * ph / (1.3f * pw);
        const float dx = r.getX() + (r.getWidth() - dw) * 0.5f;
        const float dy = r.getY() + (r.getHeight() - dh) * 0.5f;
        g.drawImage(picture, static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw),
                    static_cast<int>(dh), 0, 0, picture.getWidth(), picture.getHeight(), false);
        return;
    }

    const ThumbState state = !slider.isEnabled()         ? ThumbState::Disabled
                             : slider.isMouseOver(false) ? ThumbState::Hover
                             : atZero                    ? ThumbState::Active
                                                         : ThumbState::Normal;
    const juce::Colour innerFill = ByState(state, innerCircleColour, innerCircleHoverColour,
                                           innerCircleActiveColour, innerCircleDisabledColour);
    const juce::Colour innerBorder = ByState(state, innerCircleBorderColour, innerCircleBorderHoverColour,
                                             innerCircleBorderActiveColour, innerCircleBorderDisabledColour);
    const juce::Colour outerFill = ByState(state, outerCircleColour, outerCircleHoverColour,
                                           outerCircleActiveColour, outerCircleDisabledColour);
    const juce::Colour outerBorder = ByState(state, outerCircleBorderColour, outerCircleBorderHoverColour,
                                             outerCircleBorderActiveColour, outerCircleBorderDisabledColour);

    const float outer =
        outerCircleWidth > 0 ? h * static_cast<float>(outerCircleWidth) / href : a.getWidth() - 3.0f * s;
    const float cx = a.getX() + a.getWidth() * 0.5f;
    const float cy = cyA;
    const juce::Rectangle<float> outerBox(cx - outer / 2.0f, cy - outer / 2.0f, outer, outer);
    g.setColour(outerFill);
    g.fillEllipse(outerBox);
    g.setColour(outerBorder);
    g.drawEllipse(outerBox, t);

    const float inner = (IsSliderHovered() ? innerCircleHoverSize : innerCircleSize) * outer;
    const juce::Rectangle<float> innerBox(cx - inner / 2.0f, cy - inner / 2.0f, inner, inner);
    g.setColour(innerFill);
    g.fillEllipse(innerBox);
    g.setColour(innerBorder);
    g.drawEllipse(innerBox, t);

    const float radius = 0.3f * outer;
    const juce::ColourGradient glow(innerFill.withAlpha(static_cast<juce::uint8>(0x80)), cx, cy,
                                    innerFill.withAlpha(static_cast<juce::uint8>(0)), cx - radius, cy, true);
    g.setGradientFill(glow);
    g.fillEllipse(cx - radius, cy - radius, 0.6f * outer, 0.6f * outer);
}

} // namespace Corvane::SonicLoom
