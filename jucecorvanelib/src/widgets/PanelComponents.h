#pragma once

// The layout elements of the panels: "toplevel", "window", "aboutpanel" and "webbrowser".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterPanelComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
