#include "jucecorvanelib/src/widgets/sliders/features/WithFaderRandom.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithFaderRandom::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                    const SParameterAttribute& parameters)
{
    WithFader::SetAttributes(node, name, shared, parameters);
    randAmountIndex = FindParamTitle(parameters, "rand-amount");
    deviationIndex = FindParamTitle(parameters, "deviation");
    randLockIndex = FindParamTitle(parameters, "rand-lock");
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto colour = [&](const char* attribute, juce::Colour current)
    {
        const auto* found = XMLUtils::GetAttribute(attribute, node, style);
        return found != nullptr ? CvColour::GetColourFromAttribute(found, shared) : current;
    };
    const auto boolean = [&](const char* attribute, bool current)
    { return XMLUtils::GetBoolAttribute(attribute, node, style, current, shared.numericConstants); };
    randColour = colour("rand-color", randColour);
    randFaderColour = colour("rand-fader-color", faderColour.withAlpha(static_cast<juce::uint8>(0x4C)));
    randAmount =
        XMLUtils::GetEvaluatedAttribute<float>("rand-default-value", node, style, randAmount,
                                               shared.numericConstants, std::numeric_limits<float>::max());
    triangleRandom = boolean("triangle-random", triangleRandom);
    showRandomBackground = boolean("show-random-background", showRandomBackground);
    scaledRandAmount = boolean("scaled-rand-amount", scaledRandAmount);
    GetSlider().RegisterSlot<void(int)>("ShowRandomBackground", e_void_int,
                                        [this](int on)
                                        {
                                            showRandomBackground = on > 0;
                                            GetSlider().RepaintPaintingBounds();
                                        });
}

void WithFaderRandom::ParamChanged(std::uint32_t paramId)
{
    if (paramId == ISlider::kNoParam)
        return;
    const auto matches = [this, paramId](int index) { return index != -1 && ParamIdAt(index) == paramId; };
    if (matches(randAmountIndex))
        randAmount = SliderPosition(paramId);
    else if (matches(deviationIndex))
        deviation = 2.0f * SliderPosition(paramId) - 1.0f;
    else if (matches(randLockIndex))
        randLocked = SliderPosition(paramId) > 0.5f;
    else
        return;
    GetSlider().RepaintPaintingBounds();
}

float WithFaderRandom::ShapedDeviation(float m) const
{
    if (!triangleRandom)
        return deviation;
    const float u = (deviation + 1.0f) / 2.0f;
    const float lo = -m * randAmount;
    const float hi = (1.0f - m) * randAmount;
    const float width = hi - lo;
    // No amount: nothing to draw from, and no division by zero.
    if (width <= 0.0f)
        return 0.0f;
    if (-lo / width > u)
        return lo + std::sqrt(u * (-lo) * width);
    return hi - std::sqrt((1.0f - u) * hi * width);
}

float WithFaderRandom::ThumbLength() const
{
    const ISlider& slider = GetSlider();
    const float reference = slider.referenceHeight > 0 ? static_cast<float>(slider.referenceHeight)
                                                       : static_cast<float>(std::max(1, slider.getHeight()));
    return faderSize * static_cast<float>(slider.getHeight()) / reference;
}

int WithFaderRandom::StepOf(float x, int n)
{
    if (n < 1)
        return 0;
    return std::clamp(static_cast<int>(x * static_cast<float>(n)), 0, n - 1);
}

void WithFaderRandom::Paint(juce::Graphics& g)
{
    ISlider& slider = GetSlider();
    const std::uint32_t main = ShownId();
    const float m = SliderPosition(main);
    const float a = randAmount;
    if (randColour.getARGB() != 0u && a > 0.0f && !randLocked)
    {
        const float length = ThumbLength();
        if (showRandomBackground)
        {
            const juce::Rectangle<float> low = slider.GetThumbBounds(std::clamp(m - a, 0.0f, 1.0f), length);
            const juce::Rectangle<float> high = slider.GetThumbBounds(std::clamp(m + a, 0.0f, 1.0f), length);
            g.setColour(randColour);
            g.fillRect(juce::Rectangle<float>::leftTopRightBottom(low.getX(), high.getY(), low.getRight(),
                                                                  low.getBottom()));
        }
        float x = ShapedDeviation(m);
        if (scaledRandAmount)
            x *= a;
        float generated = std::clamp(m + x, 0.0f, 1.0f);
        IParameterController& controller = slider.ControllerOf(main);
        if (controller.IsDiscrete())
        {
            const int n = controller.GetDiscreteValueCount();
            generated = n > 1 ? static_cast<float>(StepOf(generated, n)) / static_cast<float>(n - 1) : 0.0f;
        }
        const juce::Rectangle<float> line = slider.GetThumbBounds(generated, 2.0f);
        g.setColour(randFaderColour);
        g.fillRect(line.withCentre(slider.GetThumbBounds(generated, length).getCentre()));
    }
    WithFader::Paint(g);
}

} // namespace Corvane::JuceCorvaneLib
