#pragma once
// The framework message that carries a piece of work to the message thread; delivered to the
// controller's message handler, dropped unexecuted when the controller is gone.
#include <juce_events/juce_events.h>

#include <functional>

namespace Corvane::SonicLoom
{

class CallInGuiThreadMessage : public juce::Message
{
public:
    explicit CallInGuiThreadMessage(std::function<void()> work_) : work(std::move(work_)) {}
    std::function<void()> work;
};

} // namespace Corvane::SonicLoom
