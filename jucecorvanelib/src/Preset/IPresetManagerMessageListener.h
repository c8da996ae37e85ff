#pragma once

// Receives the preset manager's posted notifications on the JUCE message thread and hands them
// to the manager's listeners; anything a listener throws is caught and logged.

#include <juce_events/juce_events.h>

namespace Corvane::JuceCorvaneLib
{

class IPresetManager;

class IPresetManagerMessageListener : public juce::MessageListener
{
public:
    // One notification code (IPresetManager::EMessageCode).
    class Message : public juce::Message
    {
    public:
        explicit Message(int messageCode) : code(messageCode) {}
        const int code;
    };

    explicit IPresetManagerMessageListener(IPresetManager* manager) : mManager(manager) {}

    void handleMessage(const juce::Message& message) override;

private:
    IPresetManager* mManager;
};

} // namespace Corvane::JuceCorvaneLib
