#include "jucecorvanelib/src/widgets/buttons/features/WithToggleSwitch.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

WithToggleSwitch::WithToggleSwitch()
{
    shadow.enabled = false;
}

juce::Point<float> WithToggleSwitch::PlaceKnob(CvDrawable::Sides sides, juce::Rectangle<float> button,
                                               juce::Point<float> knobSize)
{
    const float fx = button.getWidth() - knobSize.x;
    const float fy = button.getHeight() - knobSize.y;
    const float m = std::min(fx / 2.0f, fy / 2.0f);
    switch (sides)
    {
    case CvDrawable::kTop:
    case CvDrawable::kLeft:
        return {m, m};
    case CvDrawable::kBottom:
        return {m, fy - m};
    case CvDrawable::kRight:
        return {fx - m, m};
    default:
        return {0.0f, 0.0f};
    }
}

void WithToggleSwitch::PlaceSkin(CvDrawable& skin, CvDrawable::Sides sides)
{
    const IButton& button = GetButton();
    const juce::Rectangle<float> size = skin.GetArea();
    const juce::Point<float> corner =
        PlaceKnob(sides, button.getLocalBounds().toFloat(), {size.getWidth(), size.getHeight()});
    skin.SetRelativeArea({corner.x, corner.y, size.getWidth(), size.getHeight()});
}

void WithToggleSwitch::ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                                             SShared& shared)
{
    IButton& button = GetButton();
    knob.SetRepaintHandler(&button);
    for (CvDrawable* skin : {&knobHover, &knobDisabled, &knobOn})
        skin->SetParent(&knob);
    knobHoverOn.SetParent(&knobOn);
    knobDisabledOn.SetParent(&knobOn);
    knob.SetBounds(button.getLocalBounds().toFloat());

    const std::pair<const char*, CvDrawable*> skins[] = {{"switch-", &knob},
                                                         {"switch-hover-", &knobHover},
                                                         {"switch-disable-", &knobDisabled},
                                                         {"switch-active-", &knobOn},
                                                         {"switch-hover-active-", &knobHoverOn},
                                                         {"switch-disable-active-", &knobDisabledOn}};
    for (const auto& [prefix, skin] : skins)
        skin->InitFromXML(node, style, shared, prefix, skin == &knob);
    shadow.enabled =
        XMLUtils::GetBoolAttribute("switch-drop-shadow", node, style, false, shared.numericConstants);
    const bool enabled = shadow.enabled;
    shadow.ReadAttributes(node, style, shared, "switch-drop-");
    shadow.enabled = enabled;

    const std::string title = button.GetTitle();
    if (const auto* off = XMLUtils::GetAttribute("switch-pos", node, style);
        off != nullptr && off->value_size() > 0)
        sideOff = GetSidesFromAttribute(std::string(off->value(), off->value_size()), title, 2);
    if (const auto* on = XMLUtils::GetAttribute("switch-active-pos", node, style);
        on != nullptr && on->value_size() > 0)
        sideOn = GetSidesFromAttribute(std::string(on->value(), on->value_size()), title, 2);
    PlaceSkin(knob, sideOff);
    PlaceSkin(knobOn, sideOn);
}

void WithToggleSwitch::LayoutFeature()
{
    IButton& button = GetButton();
    knob.SetBounds(button.getLocalBounds().toFloat());
    if (knob.GetContext() == nullptr)
    {
        for (const IDrawable* d = &static_cast<const CvDrawable&>(button); d != nullptr; d = d->GetParent())
        {
            if (d->GetContext() != nullptr)
            {
                knob.SetContext(d->GetContext());
                break;
            }
        }
    }
}

void WithToggleSwitch::PaintFeature(juce::Graphics& g)
{
    const IButton& button = GetButton();
    const bool on = button.GetToggleState();
    const CvDrawable* skin = on ? &knobOn : &knob;
    if (!button.isEnabled())
        skin = on ? &knobDisabledOn : &knobDisabled;
    else if (button.IsHovered())
        skin = on ? &knobHoverOn : &knobHover;
    const float scale = skin->GetUIScale();
    const int radius = static_cast<int>(shadow.radius * scale);
    if (shadow.enabled && shadow.colour.getAlpha() != 0 && radius > 0)
    {
        const juce::Path path = CvDrawable::ShapeToPath(skin->GetShape());
        if (!path.isEmpty())
            ShadowRenderer::DrawForPath(juce::DropShadow(shadow.colour, radius,
                                                         {static_cast<int>(shadow.offset.x * scale),
                                                          static_cast<int>(shadow.offset.y * scale)}),
                                        g, path, false);
    }
    skin->Draw(g);
}

void WithToggleSwitch::AddAttributesToMap(AttributesMap& map)
{
    using F = WithToggleSwitch;
    const AttributesMap& skin = CvDrawable().GetAttributesMap();
    map.DefSubMap<F, CvDrawable>("switch-", &F::knob, skin)
        .DefSubMap<F, CvDrawable>("switch-hover-", &F::knobHover, skin)
        .DefSubMap<F, CvDrawable>("switch-disable-", &F::knobDisabled, skin)
        .DefSubMap<F, CvDrawable>("switch-active-", &F::knobOn, skin)
        .DefSubMap<F, CvDrawable>("switch-hover-active-", &F::knobHoverOn, skin)
        .DefSubMap<F, CvDrawable>("switch-disable-active-", &F::knobDisabledOn, skin)
        .DefReadWrite<F, CvDrawable::Sides, int>("switch-pos", &F::sideOff, CvDrawable::kLeft)
        .DefReadWrite<F, CvDrawable::Sides, int>("switch-active-pos", &F::sideOn, CvDrawable::kRight);
}

} // namespace Corvane::JuceCorvaneLib
