#pragma once

namespace Corvane
{
class IParameterController;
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

private:
    IParameterController* controller = nullptr;
    bool assignable = false;
    int assignedChannel = -1;
    int assignedControl = -1;
};

} // namespace Corvane::JuceCorvaneLib
