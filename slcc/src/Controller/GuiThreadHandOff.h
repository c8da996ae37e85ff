#pragma once
// The controllers' one way across to the message thread: runs a callable there, at once when the
// caller is on it already, otherwise through the framework's message queue, in posting order.
// Both controllers derive from it.
#include <juce_events/juce_events.h>

#include <functional>

namespace Corvane::SonicLoom
{

class GuiThreadHandOff : public juce::MessageListener
{
public:
    GuiThreadHandOff();

    // Returns once posted; runs the work before returning when called on the message thread.
    void CallInGuiThread(std::function<void()> work);
    // Returns after the work ran, or once it can no longer run (dropped message, no message loop,
    // the work threw on the message thread): a caller never waits for ever.
    void CallInGuiThreadSync(std::function<void()> work);

    void handleMessage(const juce::Message& message) override;
};

} // namespace Corvane::SonicLoom
