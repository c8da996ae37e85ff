#pragma once

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib
{

class ButtonControlled;

// The fade of a parameter-bound button whose parameter dropped: steps the button's alpha down
// every few milliseconds and switches it off once the alpha passes one half.
class ButtonTimerReset : public juce::Timer
{
public:
    explicit ButtonTimerReset(ButtonControlled& button) : button(button) {}
    ~ButtonTimerReset() override { stopTimer(); }

    void timerCallback() override;

    // The steps of a fade over the reset time (one per 10 ms, rounded up).
    int StepCount() const;

    ButtonControlled& button;
    int resetTimeMs = 0;
    int stepsLeft = 0;
    float startAlpha = 0.0f;
};

} // namespace Corvane::JuceCorvaneLib
