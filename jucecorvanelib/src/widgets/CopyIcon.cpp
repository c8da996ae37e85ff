#include "jucecorvanelib/src/widgets/CopyIcon.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SignalType.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

CopyIcon::CopyIcon(const std::string& name, std::uint64_t position, bool hoverEnabled, bool shownOnCopy)
    : SmartComponent(name), index(position), hover(hoverEnabled), showOnCopy(shownOnCopy)
{
    RegisterSlot<void(int, int)>("UpdateStatus", e_void_int_int,
                                 [this](int groupPosition, int newStatus)
                                 { UpdateStatus(groupPosition, newStatus); });
}

CopyIcon::~CopyIcon()
{
    stopTimer();
}

std::unique_ptr<CopyIcon> CopyIcon::Create(const ComponentRequest& request)
{
    const xml_tools::Node* node = &request.node;
    const xml_tools::Node* style = GetNodePredefinedStyle(request.shared, node);
    const auto colour = [&](const char* name)
    {
        return CvColour::GetOptionalColourAttribute(name, node, style, request.shared)
            .value_or(juce::Colour(0x00000000u));
    };
    // Only exactly 1 (read as the C atoi does) switches these on.
    const auto one = [&](const char* name)
    {
        const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, node, style);
        return attribute != nullptr &&
               std::atoi(std::string(attribute->value(), attribute->value_size()).c_str()) == 1;
    };
    const juce::Colour normal = colour("default-color");
    const juce::Colour selected = colour("selected-color");
    const juce::Colour active = colour("active-color");
    const juce::Colour normalCircle = colour("default-circle-color");
    const juce::Colour activeCircle = colour("active-circle-color");
    const bool hover = one("hover");
    const bool showOnCopy = one("show-on-copy");
    std::uint64_t index = 1;
    if (const auto* attribute = XMLUtils::GetAttribute("index", node, style))
        index = static_cast<std::uint64_t>(
            XMLUtils::EvaluateWithConstants(request.shared, {attribute->value(), attribute->value_size()}));
    auto icon = std::make_unique<CopyIcon>(request.name, index, hover, showOnCopy);
    icon->SetColours(normal, selected, active, normalCircle, activeCircle);
    icon->smartComponentStyle =
        XMLUtils::GetBoolAttribute("sc-style", node, style, false, request.shared.numericConstants);
    const auto copy = XMLUtils::GetResolvedAttribute(request.shared, "tooltip-copy", node, style);
    const auto paste = XMLUtils::GetResolvedAttribute(request.shared, "tooltip-paste", node, style);
    icon->SetTooltips(copy.value_or(""), paste.value_or(""));
    return icon;
}

void CopyIcon::SetColours(juce::Colour normal, juce::Colour selected, juce::Colour active,
                          juce::Colour normalCircle, juce::Colour activeCircle)
{
    colours = {normal, selected, active, normalCircle, activeCircle.darker(0.3f), activeCircle.darker(0.3f)};
}

void CopyIcon::SetTooltips(const std::string& copy, const std::string& paste)
{
    if (copy.empty() || paste.empty())
        return;
    copyTooltip = copy;
    pasteTooltip = paste;
    tooltip = copyTooltip;
}

juce::Colour CopyIcon::HoverColour() const
{
    const FilledDrawable& layer = hoverDrawable.GetBackground();
    return layer.HasColour() ? layer.GetColour() : juce::Colour(kNoHoverColour);
}

juce::Colour CopyIcon::GetCircleColour() const
{
    return GetBackground().GetColour();
}

void CopyIcon::SetGlyphAndCircle(juce::Colour glyph, juce::Colour circle)
{
    SetTextColour(glyph);
    GetBackground().SetColour(circle);
}

void CopyIcon::ApplyStatus()
{
    juce::Colour glyph(0x00000000u), circle(0x00000000u);
    switch (status)
    {
    case 0:
        glyph = colours.normal;
        circle = colours.normalCircle;
        break;
    case 1:
        glyph = colours.selected;
        circle = colours.selectedCircle;
        break;
    case 2:
        glyph = colours.normal;
        circle = hover ? HoverColour() : colours.normalCircle;
        break;
    case 3:
        glyph = colours.active;
        circle = colours.activeCircle;
        break;
    default:
        break;
    }
    SetGlyphAndCircle(glyph, circle);
    currentGlyph = glyph;
    currentCircle = circle;
}

void CopyIcon::UpdateStatus(int position, int newStatus)
{
    if (static_cast<std::uint64_t>(position) + 1 != index)
        return;
    if (showOnCopy)
    {
        if (newStatus == 3 && status != 3)
        {
            setVisible(true);
            status = 3;
            ApplyStatus();
            RepaintPaintingBounds();
            return;
        }
        if (copyPasteMode != 1 && newStatus != 3 && status == 3)
            setVisible(false);
    }
    status = newStatus;
    ApplyStatus();
    RepaintPaintingBounds();
}

void CopyIcon::SetCopyPasteMode(int mode)
{
    if (mode == 0 && !copyTooltip.empty())
    {
        if (showOnCopy && copyPasteMode != 1 && status == 3)
            setVisible(false);
        status = 0;
        ApplyStatus();
        RepaintPaintingBounds();
        tooltip = copyTooltip;
    }
    else if (mode == 1 && !pasteTooltip.empty())
    {
        tooltip = status == 3 ? "Cancel Copy/Paste" : pasteTooltip;
    }
    copyPasteMode = mode;
}

void CopyIcon::StartBlinking()
{
    blinking = true;
    startTimer(20);
}

void CopyIcon::mouseEnter(const juce::MouseEvent& e)
{
    if (hover)
    {
        ApplyStatus();
        GetBackground().SetColour(HoverColour());
    }
    SmartComponent::mouseEnter(e);
}

void CopyIcon::mouseExit(const juce::MouseEvent& e)
{
    if (hover)
        ApplyStatus();
    SmartComponent::mouseExit(e);
}

void CopyIcon::timerCallback()
{
    if (!blinking)
    {
        stopTimer();
        return;
    }
    float t = static_cast<float>(blinkFrame) * 0.04f;
    ++blinkFrame;
    if (t >= 1.0f)
    {
        blinkFrame = 0;
        ++blinkCount;
        t = 1.0f;
    }
    const juce::Colour startGlyph = status == 3 ? colours.selected : currentGlyph;
    const juce::Colour startCircle = status == 3 ? colours.selectedCircle : currentCircle;
    SetGlyphAndCircle(startGlyph.interpolatedWith(colours.active, t),
                      startCircle.interpolatedWith(colours.activeCircle, t));
    if (blinkCount == 3)
    {
        stopTimer();
        blinkCount = 0;
        SetGlyphAndCircle(currentGlyph, currentCircle);
        if (showOnCopy && status != 3 && copyPasteMode != 1)
            setVisible(false);
    }
    RepaintPaintingBounds();
}

void CopyIcon::PaintContent(juce::Graphics& g)
{
    if (smartComponentStyle)
    {
        SmartComponent::PaintContent(g);
        return;
    }
    const CvDrawable& d = GetCurrentDrawable();
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    g.setColour(d.GetBackground().GetColour());
    g.fillEllipse(0.125f * w, 0.125f * h, 0.75f * w, 0.75f * h);
    d.DrawText(g);
}

} // namespace Corvane::JuceCorvaneLib
