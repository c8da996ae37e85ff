#pragma once

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BaseView;

// The delayed rebuild of a base view: a one-shot timer that closes the UI builder's debug
// window, has the base view rebuild its GUI and opens the window again where it was. A second
// request before it fires restarts it, so one rebuild runs.
class RebuildHelper : public juce::Timer
{
public:
    void SetOwner(BaseView* view) { owner = view; }
    BaseView* GetOwner() const { return owner; }
    void timerCallback() override;

private:
    BaseView* owner = nullptr;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
