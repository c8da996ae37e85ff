#include "jucecorvanelib/src/Midi/AutoScrollLabel.h"

#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Corvane::JuceCorvaneLib
{

namespace
{
std::string StreamText(float value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}
} // namespace

AutoScrollLabel::AutoScrollLabel(const std::string& name) : SmartComponent(name) {}

AutoScrollLabel::~AutoScrollLabel()
{
    stopTimer();
}

void AutoScrollLabel::SetScrollPeriod(double value)
{
    if (!(value >= 10.0 && value <= 1000.0))
    {
        WriteLog("GUI", ELogLevel::Warning, "Scroll Period for component : ", GetTitle(),
                 " is out of range. Using default value of ", StreamText(scrollPeriod));
        return;
    }
    scrollPeriod = static_cast<float>(value);
}

void AutoScrollLabel::SetScrollDelay(double value)
{
    if (!(value >= 0.0 && value <= 2000.0))
    {
        WriteLog("GUI", ELogLevel::Warning, "Scroll Delay for component : ", GetTitle(),
                 " is out of range. Using default value of ", StreamText(scrollDelay));
        return;
    }
    scrollDelay = static_cast<float>(value);
}

void AutoScrollLabel::ReadScrollAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    if (XMLUtils::GetAttribute("scroll-period", &node, style) != nullptr)
        SetScrollPeriod(
            XMLUtils::GetDoubleAttribute("scroll-period", &node, style, shared.numericConstants, 60.0));
    if (XMLUtils::GetAttribute("scroll-delay", &node, style) != nullptr)
        SetScrollDelay(
            XMLUtils::GetDoubleAttribute("scroll-delay", &node, style, shared.numericConstants, 500.0));
    reverseScroll = XMLUtils::GetBoolAttribute("reverse-scroll", &node, style, true, shared.numericConstants);
}

void AutoScrollLabel::UpdateTextWidth()
{
    const juce::Font font = GetTextLayer().GetFont();
    textWidth = font.getStringWidthFloat(juce::String::fromUTF8((" " + GetText() + " ").c_str()));
    needsScroll = static_cast<float>(getWidth()) < textWidth;
}

void AutoScrollLabel::UpdateAfterChildrenLoading()
{
    UpdateTextWidth();
}

void AutoScrollLabel::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    UpdateTextWidth();
}

void AutoScrollLabel::SetText(const std::string& text)
{
    SmartComponent::SetText(text);
    UpdateTextWidth();
}

void AutoScrollLabel::RestartScroll()
{
    scrollDistance = std::min(static_cast<float>(getWidth()) - textWidth, 0.0f);
    direction = 1.0f;
    if (scrollDistance != 0.0f)
    {
        elapsed = 0.0f;
        scrollDuration = -scrollDistance * scrollPeriod;
        startTimer(static_cast<int>(scrollPeriod));
    }
}

void AutoScrollLabel::mouseEnter(const juce::MouseEvent& e)
{
    SmartComponent::mouseEnter(e);
    if (needsScroll)
        RestartScroll();
}

void AutoScrollLabel::ApplyOffset()
{
    SetTextX(offset);
    SetTextWidth(static_cast<float>(getWidth()) - offset);
    RepaintPaintingBounds();
}

void AutoScrollLabel::timerCallback()
{
    if (!needsScroll)
        return;
    const float t =
        scrollDuration > 0.0f ? std::clamp((elapsed - scrollDelay) / scrollDuration, 0.0f, 1.0f) : 0.0f;
    offset = t * scrollDistance;
    ApplyOffset();
    elapsed += scrollPeriod * direction;
    if (reverseScroll)
    {
        if (direction > 0.0f && elapsed > 1.5f * scrollDelay + scrollDuration)
            direction = -direction;
        if (direction < 0.0f && elapsed <= 0.5f * scrollDelay)
            direction = -direction;
    }
}

void AutoScrollLabel::ResetScroll()
{
    stopTimer();
    offset = 0.0f;
    ApplyOffset();
    elapsed = 0.0f;
}

void AutoScrollLabel::mouseExit(const juce::MouseEvent& e)
{
    ResetScroll();
    SmartComponent::mouseExit(e);
}

} // namespace Corvane::JuceCorvaneLib
