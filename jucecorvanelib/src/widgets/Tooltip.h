#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The speech-bubble display of plain text tooltips, a window of its own on the desktop. A hide
// request takes effect at the first tick of its 77 ms timer at least 50 ms later, when the bubble
// fades out; a press on the bubble cancels a pending hide.
class Tooltip : public juce::BubbleComponent, public juce::Timer
{
public:
    static constexpr int kTickMs = 77;
    static constexpr juce::uint32 kHideDelayMs = 50;
    static constexpr int kFadeMs = 150;

    Tooltip();
    ~Tooltip() override;

    // Lays the text out (height 14, centred, wrapped at 256 pixels) and shows the bubble pointing
    // at the target, 15 pixels from it.
    void ShowText(const std::string& text, juce::Component* target);
    // Asks for the bubble to come down in 50 ms at the earliest.
    void RequestHide();

    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void timerCallback() override;

    juce::uint32 GetHideDeadline() const { return hideDeadline; }
    const juce::TextLayout& GetLayout() const { return layout; }
    // JUCE's millisecond counter; tests fix it.
    std::function<juce::uint32()> now;

private:
    juce::TextLayout layout;
    juce::uint32 hideDeadline = 0;
};

} // namespace Corvane::JuceCorvaneLib
