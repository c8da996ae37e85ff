#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace Corvane::JuceCorvaneLib
{

// A JUCE timer that calls a stored function on each tick, so that a widget can own a timer
// without deriving from the JUCE class. Started and stopped with JUCE's own calls.
class Timer : public juce::Timer
{
public:
    ~Timer() override;
    void timerCallback() override;

    std::function<void()> callback;
};

} // namespace Corvane::JuceCorvaneLib
