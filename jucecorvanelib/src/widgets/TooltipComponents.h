#pragma once

// The layout element "paramtext", and the shared components the layout builder makes itself
// ("messagemanager", "text_tooltip").

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
struct SharedComponentCreators;
void RegisterTooltipComponents(ComponentFactory& factory);
// The builder's "messagemanager" and "text_tooltip": the message manager and the tooltip managers.
void RegisterMessageSharedComponents(SharedComponentCreators& creators);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
