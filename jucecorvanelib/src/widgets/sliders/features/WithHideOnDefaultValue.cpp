#include "jucecorvanelib/src/widgets/sliders/features/WithHideOnDefaultValue.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithHideOnDefaultValue::AddAttributesToMap(AttributesMap& map)
{
    using W = WithHideOnDefaultValue;
    map.DefReadWrite<W, juce::Colour>("hidding-color", &W::hidingColour, juce::Colour(0xFF555555u));
}

void WithHideOnDefaultValue::SetAttributes(const xml_tools::Node* node, const std::string&, SShared& shared,
                                           const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    if (const auto* colour = XMLUtils::GetAttribute("hidding-color", node, style))
        hidingColour = CvColour::GetColourFromAttribute(colour, shared);
    hideComponentMode =
        XMLUtils::GetBoolAttribute("hide-component-mode", node, style, false, shared.numericConstants);
}

bool WithHideOnDefaultValue::AtDefault()
{
    const std::uint32_t shown = ShownId();
    // The default is compared with the position as shown, without mirroring the default.
    return SliderPosition(shown) == GetSlider().ControllerOf(shown).GetDefaultNormValue();
}

void WithHideOnDefaultValue::ParamChanged(std::uint32_t)
{
    if (!hideComponentMode)
        return;
    ISlider& slider = GetSlider();
    const float alpha = AtDefault() ? 0.0f : 1.0f;
    if (slider.getAlpha() != alpha)
        slider.setAlpha(alpha);
}

void WithHideOnDefaultValue::Paint(juce::Graphics& g)
{
    if (hideComponentMode)
        return;
    ISlider& slider = GetSlider();
    const bool pressed = slider.isMouseButtonDown(false);
    const juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool childFocused = focused != nullptr && focused != &slider && slider.isParentOf(focused);
    if (!AtDefault() || pressed || childFocused)
        return;
    const float border = slider.GetBorder().IsInvisible() ? 0.0f : slider.GetBorder().GetPaintedThickness();
    const juce::Rectangle<float> cover = slider.getLocalBounds().toFloat().reduced(border);
    const float corners = slider.GetRoundedCornersSize();
    g.setColour(hidingColour);
    if (corners > 0.0f)
        g.fillRoundedRectangle(cover, corners);
    else
        g.fillRect(cover);
}

} // namespace Corvane::JuceCorvaneLib
