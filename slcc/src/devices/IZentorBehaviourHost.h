#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane
{
class USBParameterDescriptors;
}

namespace Corvane::SonicLoom
{
class IStateHandler;
}

namespace Corvane::SonicLoom::SlZentor
{

// What the rack's special update behaviours need of their controller: the parameter set, the block
// mirrors, the hold-off, the hand-offs to the GUI thread, the device writes and the controller's own
// follow-up operations. The rack controller implements it; tests use a recording fake.
class IZentorBehaviourHost
{
public:
    virtual ~IZentorBehaviourHost() = default;

    virtual USBParameterDescriptors& Parameters() = 0;
    // The first block mirror with this id, or null.
    virtual IStateHandler* FindHandler(std::uint8_t stateId) = 0;

    virtual bool IsRecentlySet(std::uint32_t paramId) = 0;
    virtual void MarkRecentlySet(std::uint32_t paramId) = 0;

    // Stored and shown, not sent back to the device.
    virtual void Post(std::uint32_t paramId, float value) = 0;
    // Also handed to the application's change handling, which sends it on to the device.
    virtual void PostAndForward(std::uint32_t paramId, float value) = 0;
    // These return once the GUI thread has stored the value.
    virtual void PostSync(std::uint32_t paramId, float value) = 0;
    virtual void PostText(std::uint32_t paramId, const std::string& bytes) = 0;
    virtual void PostTextSync(std::uint32_t paramId, const std::string& bytes) = 0;

    // One word of a block to the device; dropped when the device is gone.
    virtual void WriteWord(std::uint16_t index, std::uint16_t subIndex, std::uint16_t word,
                           std::uint8_t stateId) = 0;
    // A text field to the device, which receives it with a terminating NUL; dropped when the device
    // is gone.
    virtual void WriteText(std::uint16_t index, const std::string& text, std::uint8_t stateId) = 0;

    virtual void UpdateCurrentInputTypes() = 0;
    virtual void UpdateMidiLearnState(float word) = 0;
    virtual void CheckMidiMixControl(std::uint32_t controlId, int code, int channelsPerBank, bool force) = 0;
    // Refreshes the device list, so that a renamed device shows its new name.
    virtual void UpdateDeviceCombo() = 0;
    virtual void Pause(std::chrono::milliseconds period) = 0;
    // The strip kinds of MIDI learn ("FADER", "PAN", ...).
    virtual std::vector<std::string> MidiLearnStripKinds() = 0;
};

} // namespace Corvane::SonicLoom::SlZentor
