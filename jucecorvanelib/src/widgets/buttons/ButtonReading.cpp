// Reading a button from its layout element: the toggle, icon and switch attributes.

#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;
using xml_tools::Node;

namespace
{

const Node* StyleOf(const Node& node, SShared& shared)
{
    return GetPredefinedStyle(shared, node.first_attribute("predefined-style"));
}

std::string Resolved(SShared& shared, const char* name, const Node& node, const Node* style)
{
    return XMLUtils::GetResolvedAttribute(shared, name, &node, style).value_or(std::string());
}

bool Bool(SShared& shared, const char* name, const Node& node, const Node* style, bool defaultValue)
{
    return XMLUtils::GetBoolAttribute(name, &node, style, defaultValue, shared.numericConstants);
}

std::string TagOf(const Node& node)
{
    return std::string(node.name(), node.name_size());
}

} // namespace

std::unique_ptr<Button> Button::Create(const Node& node, const std::string& name, SShared& shared)
{
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    auto button = std::make_unique<Button>(name, toggle.toggleMode);
    button->SetToggleAttributes(toggle);
    const Node* style = StyleOf(node, shared);
    if (TagOf(node) == "icon-button" || Bool(shared, "is-icon", node, style, false))
        button->SetIconAttributes(GetIconAttribute(node, shared));
    if (Bool(shared, "switch", node, style, false))
        button->SetSwitchAttributes(GetSwitchAttribute(node, shared));
    return button;
}

Button::ToggleAttributes Button::GetToggleAttribute(const Node& node, SShared& shared)
{
    const Node* style = StyleOf(node, shared);
    ToggleAttributes a;
    if (const std::string prefix = Resolved(shared, "img-path", node, style); !prefix.empty())
    {
        const std::string hover = Bool(shared, "no-hover-img", node, style, false) ? "" : "Hover";
        a.imgOn = prefix + "On.png";
        a.imgOff = prefix + "Off.png";
        a.imgHoverOn = prefix + hover + "On.png";
        a.imgHoverOff = prefix + hover + "Off.png";
    }
    if (const std::string on = Resolved(shared, "img-on", node, style); !on.empty())
        a.imgOn = a.imgHoverOn = on;
    if (const std::string off = Resolved(shared, "img-off", node, style); !off.empty())
        a.imgOff = a.imgHoverOff = off;
    if (const std::string v = Resolved(shared, "img-disable", node, style); !v.empty())
        a.imgDisable = v;
    if (const std::string v = Resolved(shared, "img-hover-off", node, style); !v.empty())
        a.imgHoverOff = v;
    if (const std::string v = Resolved(shared, "img-hover-on", node, style); !v.empty())
        a.imgHoverOn = v;

    const bool monostable = Bool(shared, "monostable", node, style, false);
    a.toggleMode = !monostable;
    a.rightClickOnly = Bool(shared, "right-click-only", node, style, false);
    a.leftClickOnly = Bool(shared, "left-click-only", node, style, false);
    if (a.rightClickOnly && a.leftClickOnly)
        throw CException("Does not support both left-click-only and right-click-only used together.",
                         "GetToggleAttribute", __LINE__);
    a.trigOnMouseDown = Bool(shared, "istrigonmousedown", node, style, monostable);
    a.textOn = Resolved(shared, "text-active", node, style);
    if (const auto* attribute = XMLUtils::GetAttribute("icon-text-active", &node, style))
        a.iconTextOn.assign(attribute->value(), attribute->value_size());
    a.textGlowOn = Bool(shared, "text-glow-active", node, style, false);

    const std::pair<const char*, juce::uint32 ToggleAttributes::*> colours[] = {
        {"text-color-active", &ToggleAttributes::textColourOn},
        {"text-color-hover", &ToggleAttributes::textColourHover},
        {"text-color-hover-active", &ToggleAttributes::textColourHoverOn},
        {"bg-active-color", &ToggleAttributes::backgroundColourOn},
        {"border-active-color", &ToggleAttributes::borderColourOn},
        {"border-hover-color", &ToggleAttributes::borderColourHover},
        {"border-hover-active-color", &ToggleAttributes::borderColourHoverOn},
        {"hover-active-color", &ToggleAttributes::hoverBackgroundOn},
    };
    for (const auto& [attributeName, field] : colours)
    {
        const auto colour = CvColour::GetOptionalColourAttribute(attributeName, &node, style, shared);
        if (!colour)
            continue;
        if (colour->getARGB() == kUnset)
            throw CException(std::string("Cannot use transparentwhite colour for attribute ") +
                                 attributeName + " on component " + TagOf(node) +
                                 "as it is the default value",
                             "GetToggleAttribute", __LINE__);
        a.*field = colour->getARGB();
    }
    a.hoverText = Resolved(shared, "hover-text", node, style);

    for (int n = 1;; ++n)
    {
        const std::string effect = "fx" + std::to_string(n);
        const auto text = XMLUtils::GetResolvedAttribute(shared, effect, &node, style);
        if (!text || text->empty())
            break;
        const std::string onSwitch = effect + "-on";
        bool off = Bool(shared, onSwitch.c_str(), node, style, true);
        off = Bool(shared, (onSwitch + "-state-off").c_str(), node, style, off);
        const bool on = Bool(shared, (onSwitch + "-state-on").c_str(), node, style, off);
        a.effectStates.emplace_back(off, on);
    }
    return a;
}

void Button::SetToggleAttributes(const ToggleAttributes& a)
{
    const std::pair<const char*, const std::string*> images[] = {{"img-on", &a.imgOn},
                                                                 {"img-off", &a.imgOff},
                                                                 {"img-hover-on", &a.imgHoverOn},
                                                                 {"img-hover-off", &a.imgHoverOff},
                                                                 {"img-disable", &a.imgDisable}};
    for (const auto& [imageName, path] : images)
    {
        if (!path->empty() && !SetImagePath(imageName, *path, true))
            throw CException("Can't find image for button " + GetTitle(), "SetToggleAttributes", __LINE__);
    }
    if (!a.imgOn.empty())
        SetSizeFromImage("img-on");
    clickOnMouseDown = a.trigOnMouseDown;
    textColoursSet = true;
    textColourOn = a.textColourOn;
    CvDrawable::SetTextColour(juce::Colour(toggleState ? textColourOn : textColourOff));
    textColourHover = a.textColourHover;
    textColourHoverOn = a.textColourHoverOn;
    backgroundColoursSet = true;
    backgroundColourOn = a.backgroundColourOn;
    hoverBackgroundOn = a.hoverBackgroundOn;
    if (toggleState)
    {
        SetBackgroundColour(juce::Colour(backgroundColourOn));
        ApplyHoverBackground(true);
    }
    borderColoursSet = true;
    borderColourOn = a.borderColourOn;
    ApplyStateColours(toggleState);
    borderColourHover = a.borderColourHover;
    borderColourHoverOn = a.borderColourHoverOn;
    textOn = a.textOn;
    if (toggleState)
        SetText(textOn);
    iconTextOn = a.iconTextOn;
    rightClickOnly = a.rightClickOnly;
    leftClickOnly = a.leftClickOnly;
    textGlowOn = a.textGlowOn;
    SetTextGlow(toggleState);
    hoverText = a.hoverText;
    effectStates = a.effectStates;
}

Button::IconAttributes Button::GetIconAttribute(const Node& node, SShared& shared)
{
    const Node* style = StyleOf(node, shared);
    const auto& numbers = shared.numericConstants;
    auto has = [&](const char* name) { return XMLUtils::GetAttribute(name, &node, style) != nullptr; };
    auto number = [&](const char* name, float current)
    { return XMLUtils::GetEvaluatedAttribute<float>(name, &node, style, current, numbers); };

    IconAttributes a;
    if (const auto font = XMLUtils::GetResolvedAttribute(shared, "icon-font", &node, style))
        a.fontName = *font;
    a.text = Resolved(shared, "icon-text", node, style);
    a.fontSizeGiven = a.fontRatio = number("icon-fontsize", 0.0f);
    if (has("icon-x") || has("icon-y") || has("icon-w") || has("icon-h"))
    {
        if (has("icon-margin") || has("icon-margin-before") || has("icon-margin-after") ||
            has("vertical-icon") || has("text-before-icon"))
            throw CException(TagOf(node) +
                                 ": icon-[x/y/w/h] incompatible with icon-margin, vertical-icon and "
                                 "text-before-icon.",
                             "GetIconAttribute", __LINE__);
        a.automaticPlacement = false;
        a.x = number("icon-x", 0.0f);
        a.y = number("icon-y", 0.0f);
        a.w = number("icon-w", 0.0f);
        a.h = number("icon-h", 0.0f);
    }
    else
    {
        if (has("icon-margin"))
        {
            if (has("icon-margin-before") || has("icon-margin-after"))
                throw CException(
                    TagOf(node) +
                        ": Can't set icon-margin if icon-margin-before or icon-margin-after is set.",
                    "GetIconAttribute", __LINE__);
            a.marginBefore = a.marginAfter = number("icon-margin", -1.0f);
            a.marginsRelative = false;
        }
        else
        {
            if (has("icon-margin-before"))
            {
                a.marginBefore = number("icon-margin-before", -1.0f);
                a.marginsRelative = false;
            }
            if (has("icon-margin-after"))
            {
                a.marginAfter = number("icon-margin-after", -1.0f);
                a.marginsRelative = false;
            }
        }
        a.textMarginAfter = number("text-margin-after", 0.0f);
        a.vertical = Bool(shared, "vertical-icon", node, style, false);
        a.textBeforeIcon = Bool(shared, "text-before-icon", node, style, false);
    }
    a.rotation =
        XMLUtils::GetEvaluatedAttribute<float>("icon-rotation", &node, style, 0.0f, numbers, 360.0f) *
        0.017453294f;
    return a;
}

void Button::SetIconAttributes(const IconAttributes& a)
{
    icon = a;
    hasIcon = a.hasIcon;
    iconFont = CSingleton<CvFont>::getInstance()->GetFont(icon.fontName);
    const float height = icon.fontRatio > 0.0f ? icon.fontRatio : GetTextLayer().GetFont().getHeight();
    SetIconFontHeight(height);
    LayoutIconAndText();
    SetRoundedCorners(CvDrawable::kAllSides);
    hoverDrawable.GetBackground().SetColour(juce::Colour(0x44ffffffu));
    SetRepaintsOnMouseActivity(true);
    SetBackgroundColour(juce::Colour(0xff000000u));
    disabledOverlayColour = 0x80ffffffu;
}

void Button::SetIconFontHeight(float height)
{
    height = std::clamp(height, 0.1f, 10000.0f);
    if (iconFont.getHeight() != height)
        iconFont = iconFont.withHeight(height);
}

void Button::SetIconText(const std::string& text)
{
    icon.text = text;
    hasIcon = !text.empty();
    LayoutIconAndText();
}

void Button::SetIconFont(const std::string& fontName)
{
    icon.fontName = fontName;
    const float height = iconFont.getHeight();
    iconFont = CSingleton<CvFont>::getInstance()->GetFont(fontName);
    SetIconFontHeight(height);
    LayoutIconAndText();
}

void Button::ConvertIconAfterLoading()
{
    const float width = static_cast<float>(getWidth());
    if (width <= 0.0f)
        return;
    icon.fontRatio = (icon.fontRatio > 0.0f ? icon.fontRatio : GetTextLayer().GetFont().getHeight()) / width;
    if (!icon.automaticPlacement)
    {
        const float height = static_cast<float>(getHeight());
        icon.x /= width;
        icon.y /= height;
        icon.w = icon.w != 0.0f ? icon.w / width : 1.0f - icon.x;
        icon.h = icon.h != 0.0f ? icon.h / height : 1.0f - icon.y;
    }
    LayoutIconAndText();
}

Button::SwitchAttributes Button::GetSwitchAttribute(const Node& node, SShared& shared)
{
    const Node* style = StyleOf(node, shared);
    const auto& numbers = shared.numericConstants;
    auto number = [&](const char* name)
    { return XMLUtils::GetEvaluatedAttribute<float>(name, &node, style, 0.0f, numbers); };
    auto colour = [&](const char* name, juce::uint32 current)
    {
        const auto value = CvColour::GetOptionalColourAttribute(name, &node, style, shared);
        return value ? value->getARGB() : current;
    };
    auto sides = [&](const char* name, int current)
    {
        const std::string text = XMLUtils::GetStringAttribute(name, &node, style, "");
        return text.empty() ? current : GetSidesFromAttribute(text, TagOf(node), 2);
    };

    SwitchAttributes a;
    a.enabled = true;
    a.width = number("switch-w");
    a.height = number("switch-h");
    a.colour = colour("switch-color", a.colour);
    a.inactiveColourGiven = XMLUtils::GetAttribute("switch-inactive-color", &node, style) != nullptr;
    a.inactiveColour = colour("switch-inactive-color", a.inactiveColour);
    a.positionOff = sides("switch-position", a.positionOff);
    a.positionOn = sides("switch-active", a.positionOn);
    a.shadowRadius = number("switch-shadow-radius");
    if (a.shadowRadius > 0.0f)
    {
        a.shadowX = number("switch-shadow-x");
        a.shadowY = number("switch-shadow-y");
        a.shadowColour = colour("switch-shadow-color", a.shadowColour);
    }
    a.borderThickness = number("switch-border-thickness");
    if (a.borderThickness > 0.0f)
        a.borderColour = colour("switch-border-color", a.borderColour);
    return a;
}

} // namespace Corvane::JuceCorvaneLib
