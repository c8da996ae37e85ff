#pragma once

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib
{

class ISlider;

// Brings a slider back to its parameter's default in ten-millisecond steps after a release
// (the "automatic-reset-ms" setting). Inert without an owner.
class ISliderTimerReset : public juce::Timer
{
public:
    explicit ISliderTimerReset(ISlider* owner = nullptr) : slider(owner) {}
    ~ISliderTimerReset() override { stopTimer(); }

    void timerCallback() override;

    ISlider* slider = nullptr;
    int duration = 0;
    int remainingSteps = 0;
    float startPosition = 0.0f;
};

} // namespace Corvane::JuceCorvaneLib
