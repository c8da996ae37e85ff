#pragma once

// The layout elements of the small widgets: "led", "liveclock", "param-label", "spinner" and
// "copyicon".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterSmallWidgetComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
