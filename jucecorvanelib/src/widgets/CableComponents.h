#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;

// The cable manager and its cable ends.
void RegisterCableComponents(ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
