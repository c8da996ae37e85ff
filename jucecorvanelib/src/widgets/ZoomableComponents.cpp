#include "jucecorvanelib/src/widgets/ZoomableComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/ZoomableComponent.h"
#include "jucecorvanelib/src/widgets/ZoomableHeader.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterZoomableComponents(ComponentFactory& factory)
{
    factory.Register("zoomablecomponent",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return ZoomableComponent::Create(request); });
    factory.Register("zoomableheader",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return ZoomableHeader::Create(request); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
