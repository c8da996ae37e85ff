#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SShared;
}

// A label whose text, when wider than the label, scrolls sideways one pixel per tick while the
// pointer is over it (back and forth with reverse scrolling, resting at both ends) and jumps back
// to its start when the pointer leaves. It only moves and widens its text layer.
class AutoScrollLabel : public DeclarativeUI::SmartComponent, public juce::Timer
{
public:
    explicit AutoScrollLabel(const std::string& name);
    ~AutoScrollLabel() override;

    // Reads "scroll-period", "scroll-delay" and "reverse-scroll" (element, then its style).
    void ReadScrollAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);

    void UpdateTextWidth();
    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void SetText(const std::string& text) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void timerCallback() override;

    // Starts the scroll from the beginning when the text overflows (as the pointer entering
    // does); used when the text changes under a pointer, or by the description line.
    void RestartScroll();
    // Back at the start, not scrolling.
    void ResetScroll();

    bool NeedsScroll() const { return needsScroll; }
    float GetTextWidthWithBlanks() const { return textWidth; }
    float GetOffset() const { return offset; }
    float GetScrollPeriod() const { return scrollPeriod; }
    float GetScrollDelay() const { return scrollDelay; }
    bool GetReverseScroll() const { return reverseScroll; }
    float GetElapsed() const { return elapsed; }
    float GetDirection() const { return direction; }

    // Values outside their ranges are logged and refused.
    void SetScrollPeriod(double value);
    void SetScrollDelay(double value);
    void SetReverseScroll(bool value) { reverseScroll = value; }

private:
    void ApplyOffset();

    bool needsScroll = false;
    float textWidth = 0.0f;
    float scrollDelay = 500.0f;
    float scrollPeriod = 60.0f;
    bool reverseScroll = true;
    float scrollDuration = 0.0f;
    float scrollDistance = 0.0f;
    float elapsed = 0.0f;
    float offset = 0.0f;
    float direction = 0.0f;
};

} // namespace Corvane::JuceCorvaneLib
