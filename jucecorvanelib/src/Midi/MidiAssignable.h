#pragma once

#include <cstdint>

namespace Corvane
{
class IParameterController;
}

namespace juce
{
class Graphics;
}

namespace Corvane::JuceCorvaneLib
{

// The MIDI-learn state of one bound parameter, held by each entry of a widget's parameter
// binding. Until an assignment manager exists nothing is ever assigned: the state links its
// controller and keeps both assignment numbers at -1.
class MidiAssignable
{
public:
    // Links the state to the entry's controller (may be null) and reads its current assignment.
    void BindParameter(IParameterController* controller);

    IParameterController* GetController() const { return controller; }
    bool IsAssignable() const { return assignable; }
    int GetAssignedChannel() const { return assignedChannel; }
    int GetAssignedControl() const { return assignedControl; }
    // Whether a learn mode is running on the parameter; a press, drag or double click then edits
    // no value. Never, without a manager.
    bool IsInLearnState() const { return false; }
    // The learn overlay colour (ARGB); 0x00FFFFFF (none) while no learn mode applies.
    std::uint32_t GetMidiLearnColour() const { return 0x00FFFFFFu; }
    // Sets the overlay colour on g and answers whether an overlay applies.
    bool DrawMidiLearnOverlay(juce::Graphics& g) const;

private:
    IParameterController* controller = nullptr;
    bool assignable = false;
    int assignedChannel = -1;
    int assignedControl = -1;
};

} // namespace Corvane::JuceCorvaneLib
