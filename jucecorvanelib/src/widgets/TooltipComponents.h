#pragma once

// The layout element "paramtext". The message manager and the speech bubble are made by the
// layout builder itself ("messagemanager", "text_tooltip"), through MessageManager::Create and
// the tooltip managers.

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterTooltipComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
