#pragma once
// The agent program: a windowless application that owns the agent's controller and gives it the
// message thread. Quits on a system quit request and on SIGINT or SIGTERM. One agent runs per
// user and data root: a second one says which process runs and exits with status 1.
#include "agent/src/AgentInstanceLock.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace Corvane
{

template <typename Controller> class LoomAgent : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override { return "SonicLoom Control Rizovi Agent"; }
    const juce::String getApplicationVersion() override { return "2.4.0.347"; }
    // One instance is kept by the agent's own lock: the library's lock lies outside the user's
    // folders, so it would block other users and private data roots, and its refusal is silent.
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }
    void suspended() override {}
    void resumed() override {}
    void unhandledException(const std::exception*, const juce::String&, int) override {}

    void initialise(const juce::String& commandLine) override;
    void shutdown() override { controller.reset(); }

private:
    // False (and the return value set) when another agent runs on this user's data root.
    bool TakeInstanceLock();

    std::unique_ptr<AgentInstanceLock> instanceLock;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<juce::Timer> signalWatch;
};

} // namespace Corvane
