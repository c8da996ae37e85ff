#pragma once

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib
{

class ISlider;

// Moves a slider's hover amount towards 1 while the pointer is inside and towards 0 after it
// left, one step per tick, and repaints. Inert without an owner.
class ISliderTimerHover : public juce::Timer
{
public:
    explicit ISliderTimerHover(ISlider* owner = nullptr) : slider(owner) {}
    ~ISliderTimerHover() override { stopTimer(); }

    void timerCallback() override;

    ISlider* slider = nullptr;
    bool directionIn = false;
};

} // namespace Corvane::JuceCorvaneLib
