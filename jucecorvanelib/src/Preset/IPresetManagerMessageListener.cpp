#include "jucecorvanelib/src/Preset/IPresetManagerMessageListener.h"

#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"

#include <exception>

namespace Corvane::JuceCorvaneLib
{

void IPresetManagerMessageListener::handleMessage(const juce::Message& message)
{
    const auto* notification = dynamic_cast<const Message*>(&message);
    if (notification == nullptr)
        return;
    // A throwing listener must not unwind through the message loop.
    try
    {
        mManager->DeliverMessage(notification->code);
    }
    catch (const std::exception& error)
    {
        PRESET_LOG_ERROR("preset", "a preset manager listener failed: ", error.what());
    }
    catch (...)
    {
        PRESET_LOG_ERROR("preset", "a preset manager listener failed");
    }
}

} // namespace Corvane::JuceCorvaneLib
