#pragma once
// The agent program: a windowless application that owns the agent's controller and gives it the
// message thread. Quits on a system quit request and on SIGINT or SIGTERM.
#include <juce_events/juce_events.h>

#include <memory>

namespace Corvane
{

template <typename Controller> class LoomAgent : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override { return "SonicLoom Control Rizovi Agent"; }
    const juce::String getApplicationVersion() override { return "2.4.0.347"; }
    bool moreThanOneInstanceAllowed() override { return false; }
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }
    void suspended() override {}
    void resumed() override {}
    void unhandledException(const std::exception*, const juce::String&, int) override {}

    void initialise(const juce::String& commandLine) override;
    void shutdown() override { controller.reset(); }

private:
    std::unique_ptr<Controller> controller;
    std::unique_ptr<juce::Timer> signalWatch;
};

} // namespace Corvane
