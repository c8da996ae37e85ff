#pragma once

// The layout elements of the MIDI widgets: "autoscroll-label".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterMidiComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
