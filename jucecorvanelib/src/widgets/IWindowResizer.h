#pragma once

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class ViewComp;
}

// What a window resizer adds to the root view while it is on, in pixels at UI scale 1.
struct ResizerAttributes
{
    int widthResize = 0;
    int heightResize = 0;
    // The builder's root component when it is a view; not owned.
    DeclarativeUI::ViewComp* rootView = nullptr;
};

// The resizing part of the window resizer buttons: grows the root view by the scaled amounts
// while the button is on and shrinks it back when it goes off. Without a view the resize waits
// for a 50 ms retry timer, which runs from then on.
class IWindowResizer : public ResizerAttributes, public juce::Timer
{
public:
    static constexpr int kRetryMs = 50;

    explicit IWindowResizer(const ResizerAttributes& attributes);
    ~IWindowResizer() override;

    // Grows the view when the button is on; the builder calls it again after a resolution change.
    virtual void ResizeIfToggledOn();
    void timerCallback() override;

    // +1 grows, −1 shrinks.
    void Resize(int sign);
    bool IsPending() const { return pending; }

protected:
    virtual bool IsResizerOn() const = 0;

private:
    bool pending = false;
};

} // namespace Corvane::JuceCorvaneLib
