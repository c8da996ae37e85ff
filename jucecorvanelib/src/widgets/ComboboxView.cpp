#include "jucecorvanelib/src/widgets/ComboboxView.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

namespace
{

// U+E908 of the icon font, in UTF-8.
constexpr const char* kDropDownMark = "\xee\xa4\x88";

} // namespace

ComboboxView::ComboboxView(const std::string& name) : SmartComponent(name) {}

void ComboboxView::SetComboboxViewAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& numbers = shared.numericConstants;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    maxLength = XMLUtils::GetEvaluatedAttribute<int>("nb-char-max", &node, style, -1, numbers, kIntMax);
    defaultText = XMLUtils::GetResolvedAttribute(shared, "default-text", &node, style).value_or("");
    textDisplayed = XMLUtils::GetBoolAttribute("text-displayed", &node, style, true, numbers);
    if (XMLUtils::GetAttribute("display-drop-down", &node, style) == nullptr)
        return;

    dropDownGlyph =
        XMLUtils::GetResolvedAttribute(shared, "custom-dropdown-icon", &node, style).value_or(kDropDownMark);
    glyphOffsetX =
        XMLUtils::GetEvaluatedAttribute<int>("dropdown-icon-offset-x", &node, style, 0, numbers, kIntMax);
    glyphOffsetY =
        XMLUtils::GetEvaluatedAttribute<int>("dropdown-icon-offset-y", &node, style, 0, numbers, kIntMax);
    dropDownSize = XMLUtils::GetEvaluatedAttribute<float>("drop-down-size", &node, style, -1.0f, numbers,
                                                          std::numeric_limits<float>::max());
    const std::string fontName =
        XMLUtils::GetResolvedAttribute(shared, "drop-down-font", &node, style).value_or("Corvane.ttf");
    dropDownFont = CSingleton<CvFont>::getInstance()->GetFont(fontName);
    responsiveDropDown = XMLUtils::GetBoolAttribute("responsive-drop-down", &node, style, false, numbers);
    if (const auto colour = CvColour::GetOptionalColourAttribute("drop-down-color", &node, style, shared))
        dropDownColour = colour->getARGB();
    dropDownOnLeft = XMLUtils::GetBoolAttribute("drop-down-on-left", &node, style, false, numbers);
    if (const auto colour =
            CvColour::GetOptionalColourAttribute("drop-down-hover-color", &node, style, shared))
    {
        dropDownHoverColour = colour->getARGB();
        if (dropDownHoverColour != kNoColour)
            SetRepaintsOnMouseActivity(true);
    }
    dropDownDisplayed = XMLUtils::GetBoolAttribute("display-drop-down", &node, style, false, numbers);

    if (dropDownDisplayed && !GetTextLayer().GetEllipsize())
        GetTextLayer().SetEllipsize(true);
    if (responsiveDropDown && glyphOffsetX != 0)
        throw CException(
            "Incompatible attributes ('dropdown-icon-offset-x' and 'responsive-drop-down') on component " +
                GetTitle(),
            "SetUpDropDown", 93);
}

void ComboboxView::SetWidgetAttributes(const xml_tools::Node* node, const xml_tools::Node* style,
                                       DeclarativeUI::SShared& shared)
{
    if (hoverDrawable.GetTextColour() != GetTextColour() || node == nullptr)
        return;
    const auto colour = CvColour::GetOptionalColourAttribute("text-color-hover", node, style, shared);
    if (colour && colour->getARGB() != kNoColour)
    {
        hoverDrawable.GetTextLayer().SetTextColour(*colour);
        SetRepaintsOnMouseActivity(true);
    }
}

void ComboboxView::SetDisplayedText(std::string& text)
{
    if (maxLength != -1 && text.size() > static_cast<std::size_t>(maxLength))
        text.resize(static_cast<std::size_t>(maxLength));
    if (textDisplayed)
        SetText(defaultText.empty() ? text : defaultText);
    UpdateTextArea();
    Emit(DeclarativeUI::SmartComponentSignals::TextChanged, text);
    repaint();
}

void ComboboxView::UpdateTextArea()
{
    if (!dropDownDisplayed)
        return;
    const float s = GetScale();
    const float reserved = dropDownSize < 0.0f
                               ? static_cast<float>(getHeight()) + s * static_cast<float>(glyphOffsetX)
                               : s * (dropDownSize + static_cast<float>(glyphOffsetX));
    const float r = s * textOffset + reserved;
    SetTextWidth(std::max(0.0f, static_cast<float>(getWidth()) - r));
    if (dropDownOnLeft)
        SetTextX(r);
}

void ComboboxView::UpdateAfterChildrenLoading()
{
    textOffset = GetTextX();
    UpdateTextArea();
}

void ComboboxView::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    UpdateTextArea();
}

juce::Font ComboboxView::GlyphFont() const
{
    const float size = dropDownSize < 0.0f ? static_cast<float>(getHeight()) : GetScale() * dropDownSize;
    return dropDownFont.withHeight(size);
}

juce::Rectangle<int> ComboboxView::GetGlyphBounds() const
{
    if (!dropDownDisplayed)
        return {};
    const float s = GetScale();
    const juce::Font font = GlyphFont();
    const float gw =
        std::max(font.getStringWidthFloat(juce::String::fromUTF8(dropDownGlyph.c_str())), font.getHeight());
    int x = dropDownOnLeft ? static_cast<int>(s * static_cast<float>(glyphOffsetX))
                           : getWidth() - static_cast<int>(s * static_cast<float>(glyphOffsetX) + gw);
    if (responsiveDropDown)
    {
        const TextDrawable& layer = GetTextLayer();
        const juce::Rectangle<float> text = layer.MeasureText(layer.GetText(), layer.GetEllipsize());
        x = dropDownOnLeft ? std::max(x, static_cast<int>(text.getX() - 1.5f * gw))
                           : std::min(x, static_cast<int>(text.getRight() + 0.5f * gw));
    }
    return {x, static_cast<int>(s * static_cast<float>(glyphOffsetY)), static_cast<int>(gw), getHeight()};
}

juce::Colour ComboboxView::GetGlyphColour() const
{
    if (IsHovered() && dropDownHoverColour != kNoColour)
        return juce::Colour(dropDownHoverColour);
    if (dropDownColour != kNoColour)
        return juce::Colour(dropDownColour);
    return GetTextLayer().HasTextColour() ? GetTextLayer().GetTextColour() : juce::Colours::black;
}

void ComboboxView::PaintContent(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    if (dropDownDisplayed)
    {
        g.setFont(GlyphFont());
        g.setColour(GetGlyphColour());
        g.drawText(juce::String::fromUTF8(dropDownGlyph.c_str()), GetGlyphBounds(), juce::Justification::left,
                   false);
    }
    PaintOverlay(g);
    PaintDisabledOverlay(g);
}

void ComboboxView::mouseEnter(const juce::MouseEvent& e)
{
    SmartComponent::mouseEnter(e);
    if (dropDownHoverColour != kNoColour)
        repaint();
}

void ComboboxView::mouseExit(const juce::MouseEvent& e)
{
    SmartComponent::mouseExit(e);
    if (dropDownHoverColour != kNoColour && Reacts())
        repaint();
}

} // namespace Corvane::JuceCorvaneLib
