#pragma once

// The layout elements of the status displays: "statusbar", "progressbar" and
// "circularstatusbar", plain or bound to parameters when the element names some.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterStatusBarComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
