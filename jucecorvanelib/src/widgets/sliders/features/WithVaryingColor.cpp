#include "jucecorvanelib/src/widgets/sliders/features/WithVaryingColor.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithVaryingColor::AddAttributesToMap(AttributesMap& map)
{
    using W = WithVaryingColor;
    using C = juce::Colour;
    map.DefReadWrite<W, float>("min-alpha", &W::minAlpha, 0.5f)
        .DefReadWrite<W, float>("max-alpha", &W::maxAlpha, 1.0f)
        .DefReadWrite<W, float>("alpha-origin", &W::alphaOrigin, 0.5f)
        .DefReadWrite<W, C>("positive-color", &W::positiveColour, C(0x00FFFFFFu))
        .DefReadWrite<W, C>("neutral-color", &W::neutralColour, C(0x00FFFFFFu))
        .DefReadWrite<W, C>("negative-color", &W::negativeColour, C(0x00FFFFFFu));
}

void WithVaryingColor::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                     const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const auto number = [&](const char* attribute, float fallback)
    {
        return XMLUtils::GetEvaluatedAttribute<float>(attribute, node, style, fallback,
                                                      shared.numericConstants, kMaxFloat);
    };
    const auto fail = [&name](const char* what)
    {
        throw CException("(" + name + ") WithVaryingColor: " + what,
                         "jucecorvanelib/src/widgets/sliders/features/WithVaryingColor", __LINE__);
    };
    minAlpha = number("min-alpha", 0.5f);
    if (!(minAlpha >= 0.0f && minAlpha <= 1.0f))
        fail("Invalid min alpha");
    maxAlpha = number("max-alpha", 1.0f);
    if (!(maxAlpha <= 1.0f && maxAlpha >= minAlpha))
        fail("Invalid max alpha");
    alphaOrigin = number("alpha-origin", 0.5f);
    if (!(alphaOrigin >= 0.0f && alphaOrigin <= 1.0f))
        fail("Invalid alpha origin");
    const auto colour = [&](const char* attribute, juce::Colour current)
    {
        const auto* found = XMLUtils::GetAttribute(attribute, node, style);
        return found != nullptr ? CvColour::GetColourFromAttribute(found, shared) : current;
    };
    positiveColour = colour("positive-color", positiveColour);
    neutralColour = colour("neutral-color", neutralColour);
    negativeColour = colour("negative-color", negativeColour);
    spread = std::max(alphaOrigin - minAlpha, maxAlpha - alphaOrigin);
}

juce::Colour WithVaryingColor::ColourFor(float v, juce::Colour current) const
{
    if (positiveColour.getAlpha() != 0 || neutralColour.getAlpha() != 0 || negativeColour.getAlpha() != 0)
    {
        const juce::Colour end = v >= 0.5f ? positiveColour : negativeColour;
        const float e = std::fabs(2.0f * v - 1.0f);
        const auto channel = [e](juce::uint8 neutral, juce::uint8 target)
        {
            return static_cast<juce::uint8>(
                static_cast<int>(static_cast<float>(neutral) * (1.0f - e) + static_cast<float>(target) * e));
        };
        return juce::Colour(channel(neutralColour.getRed(), end.getRed()),
                            channel(neutralColour.getGreen(), end.getGreen()),
                            channel(neutralColour.getBlue(), end.getBlue()),
                            channel(neutralColour.getAlpha(), end.getAlpha()));
    }
    // A spread of 0 makes every distance count as none (no NaN reaches the colour).
    float d = std::fabs(v - alphaOrigin) / spread;
    d = std::isnan(d) ? 0.0f : std::clamp(d, 0.0f, 1.0f);
    const float a = minAlpha + (maxAlpha - minAlpha) * d;
    const juce::uint8 alpha = a <= 0.0f   ? 0
                              : a >= 1.0f ? 255
                                          : static_cast<juce::uint8>(std::nearbyint(a * 255.0f));
    return current.withAlpha(alpha);
}

void WithVaryingColor::ParamChanged(std::uint32_t paramId)
{
    const std::uint32_t shown = ShownId();
    if (paramId != shown)
        return;
    ISlider& slider = GetSlider();
    FilledDrawable& background = slider.GetBackground();
    const bool had = background.HasColour();
    const juce::Colour current = had ? background.GetColour() : juce::Colour(0u);
    const juce::Colour colour = ColourFor(SliderPosition(shown), current);
    if (!had || colour != current)
        background.SetColour(colour);
    slider.RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
