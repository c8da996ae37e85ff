#pragma once

// The layout elements of the containers and outlines: "flex-horizontal", "flex-vertical" and
// "custom-shaped-component".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterLayoutContainerComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
