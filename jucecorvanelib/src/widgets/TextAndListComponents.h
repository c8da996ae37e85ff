#pragma once

// Registers the layout tags of the text boxes and the combo boxes with the builder's widget
// registry.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class ComponentFactory;

void RegisterTextAndListComponents(ComponentFactory& factory);

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
