#include "jucecorvanelib/src/Midi/MidiAssignable.h"

namespace Corvane::JuceCorvaneLib
{

void MidiAssignable::BindParameter(IParameterController* newController)
{
    controller = newController;
    // No assignment manager: no parameter is offered to MIDI learn and none is assigned.
    assignable = false;
    assignedChannel = -1;
    assignedControl = -1;
}

bool MidiAssignable::DrawMidiLearnOverlay(juce::Graphics&) const
{
    return false;
}

} // namespace Corvane::JuceCorvaneLib
