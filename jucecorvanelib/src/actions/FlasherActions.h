#pragma once

// The layout's "component-flasher" element.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ActionFactory;
void RegisterFlasherActions(ActionFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
