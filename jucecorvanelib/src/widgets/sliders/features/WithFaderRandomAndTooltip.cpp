#include "jucecorvanelib/src/widgets/sliders/features/WithFaderRandomAndTooltip.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithFaderRandomAndTooltip::SetAttributes(const xml_tools::Node* node, const std::string& name,
                                              SShared& shared, const SParameterAttribute& parameters)
{
    isOctave = XMLUtils::GetBoolAttribute("is-octave", node, nullptr, isOctave, shared.numericConstants);
    WithFaderRandom::SetAttributes(node, name, shared, parameters);
    discreteColours.clear();
    for (std::uint32_t colour : GetColourListAttribute(shared, "discrete-colors", node, nullptr, ","))
        discreteColours.emplace_back(colour);
    if (const auto* off = node->first_attribute("off-color"))
        offColour = CvColour::GetColourFromAttribute(off, shared);
    ISlider& slider = GetSlider();
    if (deviationIndex != -1)
        slider.RegisterSlot<void()>("ResetDeviation", e_void_void,
                                    [this] { WritePosition(ParamIdAt(deviationIndex), 0.5f); });
    if (offColour.getARGB() != 0x00FFFFFFu)
        slider.RegisterSlot<void(int)>("SetOff", e_void_int, [this](int on) { isOff = on == 1; });
}

float WithFaderRandomAndTooltip::GeneratedPosition()
{
    ISlider& slider = GetSlider();
    const std::uint32_t main = ShownId();
    const float m = SliderPosition(main);
    const float g = std::clamp(randAmount * ShapedDeviation(m) + m, 0.0f, 1.0f);
    if (isOctave)
        return static_cast<float>(static_cast<int>(g * 4.0f - 2.0f) + 2) * 0.25f;
    IParameterController& controller = slider.ControllerOf(main);
    if (controller.IsDiscrete())
    {
        const int n = controller.GetDiscreteValueCount();
        return n > 1 ? static_cast<float>(StepOf(g, n)) / static_cast<float>(n - 1) : 0.0f;
    }
    return g;
}

juce::Colour WithFaderRandomAndTooltip::CapColour(float x)
{
    if (isOff)
        return offColour;
    IParameterController& controller = GetSlider().ControllerOf(ShownId());
    if (controller.IsDiscrete())
    {
        const int step = StepOf(x, controller.GetDiscreteValueCount());
        if (step >= 0 && static_cast<std::size_t>(step) < discreteColours.size())
            return discreteColours[static_cast<std::size_t>(step)];
    }
    return FillColour();
}

void WithFaderRandomAndTooltip::UpdateTooltip()
{
    ISlider& slider = GetSlider();
    if (randLocked)
    {
        slider.tooltipTemplate.clear();
        return;
    }
    const std::uint32_t main = ShownId();
    const float m = SliderPosition(main);
    const float g = std::clamp(randAmount * ShapedDeviation(m) + m, 0.0f, 1.0f);
    IParameterController& controller = slider.ControllerOf(main);
    if (controller.IsDiscrete())
    {
        const int n = controller.GetDiscreteValueCount();
        int index = 0;
        int shown = 0;
        if (isOctave)
        {
            // Truncation towards zero, as the octave steps have always been counted.
            shown = static_cast<int>(g * 4.0f - 2.0f);
            index = shown + 2;
        }
        else
        {
            index = StepOf(g, n);
            shown = index + 1;
        }
        slider.tooltipTemplate =
            index == StepOf(m, n) ? std::string() : "Generated: " + std::to_string(shown) + " / Initial: @";
        return;
    }
    if (std::fabs(g - m) > 0.01f)
    {
        std::ostringstream text;
        text.imbue(std::locale::classic());
        text << ISlider::MapValue(controller.GetMapping(), g);
        slider.tooltipTemplate = "Generated: " + text.str() + " / Initial: @";
    }
    else
        slider.tooltipTemplate.clear();
}

bool WithFaderRandomAndTooltip::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    if ((kind == ISlider::kMouseDown || kind == ISlider::kMouseUp || kind == ISlider::kMouseDrag) &&
        deviationIndex != -1 && *paramId == ShownId())
        WritePosition(ParamIdAt(deviationIndex), 0.5f);
    UpdateTooltip();
    return WithFader::HandleMouseEvent(kind, e, paramId);
}

void WithFaderRandomAndTooltip::Paint(juce::Graphics& g)
{
    ISlider& slider = GetSlider();
    float length = ThumbLength();
    if (slider.IsHovered() || slider.dragging)
        length *= hoverSizeRatio;
    const float m = SliderPosition(ShownId());
    const float r = GeneratedPosition();
    float marker = m;
    if (randLocked)
    {
        PaintThumb(g, slider.GetThumbBounds(m, length), CapColour(m));
        marker = r;
    }
    else
        PaintThumb(g, slider.GetThumbBounds(r, length), CapColour(r));
    g.setColour(CapColour(marker).withAlpha(static_cast<juce::uint8>(0x33)));
    g.fillRect(slider.GetThumbBounds(marker, length));
}

} // namespace Corvane::JuceCorvaneLib
