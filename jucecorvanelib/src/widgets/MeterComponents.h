#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;

// The level meters, the clip lamp and the peak readout.
void RegisterMeterComponents(ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
