#include "jucecorvanelib/src/widgets/Tooltip.h"

namespace Corvane::JuceCorvaneLib
{

Tooltip::Tooltip() : now([] { return juce::Time::getMillisecondCounter(); })
{
    setAlwaysOnTop(true);
}

Tooltip::~Tooltip()
{
    stopTimer();
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
}

void Tooltip::ShowText(const std::string& text, juce::Component* target)
{
    juce::AttributedString attributed;
    attributed.append(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())), juce::Font(14.0f));
    attributed.setJustification(juce::Justification::centred);
    attributed.setWordWrap(juce::AttributedString::byWord);
    layout.createLayout(attributed, 256.0f, 10000000.0f);
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
    setAlpha(1.0f);
    if (target != nullptr)
        setPosition(target, 15, 10);
    toFront(false);
    if (!isOnDesktop())
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    setVisible(true);
    repaint();
}

void Tooltip::RequestHide()
{
    hideDeadline = now() + kHideDelayMs;
    if (!isTimerRunning())
        startTimer(kTickMs);
}

void Tooltip::getContentSize(int& width, int& height)
{
    width = static_cast<int>(layout.getWidth()) + 16;
    height = static_cast<int>(layout.getHeight()) + 16;
}

void Tooltip::paintContent(juce::Graphics& g, int width, int height)
{
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    layout.draw(g, juce::Rectangle<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

void Tooltip::mouseDown(const juce::MouseEvent&)
{
    hideDeadline = 0;
    if (!isTimerRunning())
        startTimer(kTickMs);
}

void Tooltip::timerCallback()
{
    if (hideDeadline == 0 || now() < hideDeadline)
        return;
    stopTimer();
    hideDeadline = 0;
    if (isShowing())
        juce::Desktop::getInstance().getAnimator().animateComponent(this, getBounds(), 0.0f, kFadeMs, true,
                                                                    1.0, 1.0);
    setVisible(false);
}

} // namespace Corvane::JuceCorvaneLib
