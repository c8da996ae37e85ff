#pragma once

// The layout elements of the small widgets: "led", "liveclock", "param-label", "spinner",
// "copyicon", "undosystemdisplay" and "confirmationbutton".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterSmallWidgetComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
