#include "jucecorvanelib/src/widgets/LayoutContainerComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/widgets/CustomShapedComponent.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{

ComponentCreator FlexCreator(bool horizontal)
{
    return [horizontal](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
    {
        auto flex = std::make_unique<Flex>(request.name);
        Flex::ApplyFlexAttributes(*flex, &request.node, request.shared,
                                  GetNodePredefinedStyle(request.shared, &request.node), horizontal);
        flex->SetBuilder(request.builder);
        return flex;
    };
}

} // namespace

void RegisterLayoutContainerComponents(ComponentFactory& factory)
{
    factory.Register("flex-horizontal", FlexCreator(true));
    factory.Register("flex-vertical", FlexCreator(false));
    factory.Register("custom-shaped-component",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return CustomShapedComponent::Create(&request.node, request.name, request.shared); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
