#pragma once

// The layout elements "zoomablecomponent" and "zoomableheader".

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
class ComponentFactory;
void RegisterZoomableComponents(ComponentFactory& factory);
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
