#include "jucecorvanelib/src/widgets/buttons/features/WithIcon.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"

#include <algorithm>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;
using Rect = juce::Rectangle<float>;

std::pair<Rect, Rect> WithIcon::PlaceIconAndText(CvDrawable::Sides position, float w, float h, Rect text,
                                                 Rect iconBox, float pad)
{
    const bool vertical = position == CvDrawable::kTop || position == CvDrawable::kBottom;
    const float total =
        vertical ? text.getHeight() + iconBox.getHeight() + pad : text.getWidth() + iconBox.getWidth() + pad;
    const float m = std::max(0.0f, ((vertical ? h : w) - total) / 2.0f);
    const float ih = iconBox.getHeight();
    const float iw = iconBox.getWidth();
    switch (position)
    {
    case CvDrawable::kTop:
        return {{0.0f, m, w, ih}, {0.0f, m + ih + pad, w, std::min(h - (m + ih + pad), text.getHeight())}};
    case CvDrawable::kBottom:
        return {{0.0f, h - ih - m, w, ih}, {0.0f, m, w, std::min(h - ih - 2.0f * m, text.getHeight())}};
    case CvDrawable::kLeft:
        return {{m, 0.0f, iw, h}, {m + iw + pad, 0.0f, std::min(w - (m + iw + pad), text.getWidth()), h}};
    case CvDrawable::kRight:
        return {{w - iw - m, 0.0f, iw, h}, {m, 0.0f, std::min(w - iw - 2.0f * m, text.getWidth()), h}};
    default:
        return {iconBox, text};
    }
}

void WithIcon::ReadFeatureAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                                     SShared& shared)
{
    IButton& button = GetButton();
    icon.SetParent(&static_cast<CvDrawable&>(button).GetTextLayer());
    for (TextDrawable* d : {&hoverIcon, &disabledIcon, &onIcon})
        d->SetParent(&icon);
    hoverOnIcon.SetParent(&onIcon);
    disabledOnIcon.SetParent(&onIcon);
    for (TextDrawable* d : {&icon, &hoverIcon, &disabledIcon, &onIcon, &hoverOnIcon, &disabledOnIcon})
        d->SetRepaintHandler(&button);
    for (const auto& [stateName, state] : button.GetCustomStates())
    {
        auto [it, added] = stateIcons.try_emplace(stateName);
        if (added)
        {
            it->second.SetParent(&icon);
            it->second.SetRepaintHandler(&button);
        }
    }
    icon.InitFromXML(node, style, shared, "icon-", true);
    disabledIcon.InitFromXML(node, style, shared, "icon-disable-", true);
    onIcon.InitFromXML(node, style, shared, "icon-active-", true);
    disabledOnIcon.InitFromXML(node, style, shared, "icon-disable-active-", true);
    if (XMLUtils::HasAttributeWithPrefix("icon-hover-", node, style))
    {
        hoverIcon.InitFromXML(node, style, shared, "icon-hover-", true);
        hoverOnIcon.InitFromXML(node, style, shared, "icon-hover-active-", true);
    }
    for (auto& [stateName, stateIcon] : stateIcons)
        stateIcon.InitFromXML(node, style, shared, "icon-" + stateName + "-", true);

    linkedTextColours = XMLUtils::GetBoolAttribute("icon-linked-text-colors", node, style, linkedTextColours,
                                                   shared.numericConstants);
    if (const auto* position = XMLUtils::GetAttribute("icon-auto-position", node, style);
        position != nullptr && position->value_size() > 0)
    {
        const std::string text(position->value(), position->value_size());
        autoPosition = GetSidesFromAttribute(text, button.GetTitle(), 1);
        if (autoPosition == CvDrawable::kAllSides)
            throw CException(
                "[WithIcon] Cannot use '1' as a valid icon-auto-position. Must either be 't', 'b', 'l' "
                "or 'r'.",
                "ReadFeatureAttributes", __LINE__);
    }
    autoPositionPadding = XMLUtils::GetEvaluatedAttribute<float>(
        "icon-auto-position-padding", node, style, autoPositionPadding, shared.numericConstants);
}

TextDrawable& WithIcon::ChooseIcon()
{
    const IButton& button = GetButton();
    const bool on = button.GetToggleState();
    if (!button.isEnabled())
        return on ? disabledOnIcon : disabledIcon;
    if (button.IsHovered())
        return on ? hoverOnIcon : hoverIcon;
    if (const auto it = stateIcons.find(button.GetCurrentCustomState()); it != stateIcons.end())
        return it->second;
    return on ? onIcon : icon;
}

void WithIcon::PrepareFeaturePaint()
{
    IButton& button = GetButton();
    TextDrawable& chosen = ChooseIcon();
    TextDrawable& text = button.GetCurrentDrawable().GetTextLayer();
    if (linkedTextColours)
    {
        const juce::Colour colour = text.HasTextColour() ? text.GetTextColour() : juce::Colour();
        if (!chosen.HasTextColour() || chosen.GetTextColour() != colour)
        {
            chosen.SetTextColour(colour);
            chosen.RequestRepaint();
        }
    }
    if (autoPosition == 0)
        return;
    const float w = static_cast<float>(button.getWidth());
    const float h = static_cast<float>(button.getHeight());
    text.SetRelativeArea({0.0f, 0.0f, w, h});
    chosen.SetRelativeArea({0.0f, 0.0f, w, h});
    const Rect textBox = text.MeasureText(text.GetDisplayText(), false);
    const Rect iconBox = chosen.MeasureText(chosen.GetDisplayText(), false);
    const float pad = std::max(0.0f, autoPositionPadding * button.GetScale());
    const auto [iconArea, textArea] = PlaceIconAndText(autoPosition, w, h, textBox, iconBox, pad);
    chosen.SetRelativeArea(iconArea);
    text.SetRelativeArea(textArea);
}

void WithIcon::PaintFeature(juce::Graphics& g)
{
    ChooseIcon().Draw(g);
}

void WithIcon::AddAttributesToMap(AttributesMap& map)
{
    using F = WithIcon;
    const AttributesMap& text = TextDrawable().GetAttributesMap();
    map.DefSubMap<F, TextDrawable>("icon-", &F::icon, text)
        .DefSubMap<F, TextDrawable>("icon-hover-", &F::hoverIcon, text)
        .DefSubMap<F, TextDrawable>("icon-disable-", &F::disabledIcon, text)
        .DefSubMap<F, TextDrawable>("icon-active-", &F::onIcon, text)
        .DefSubMap<F, TextDrawable>("icon-hover-active-", &F::hoverOnIcon, text)
        .DefSubMap<F, TextDrawable>("icon-disable-active-", &F::disabledOnIcon, text)
        .DefReadWrite<F, bool, bool>("icon-linked-text-colors", &F::linkedTextColours, true)
        .DefReadWrite<F, CvDrawable::Sides, int>("icon-auto-position", &F::autoPosition, CvDrawable::kLeft)
        .DefReadWrite<F, float, float>("icon-auto-position-padding", &F::autoPositionPadding, 10.0f);
}

} // namespace Corvane::JuceCorvaneLib
