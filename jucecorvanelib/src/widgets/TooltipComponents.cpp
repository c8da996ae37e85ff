#include "jucecorvanelib/src/widgets/TooltipComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SharedComponentCreators.h"
#include "jucecorvanelib/src/widgets/MessageManager.h"
#include "jucecorvanelib/src/widgets/ParamTextDisplay.h"
#include "jucecorvanelib/src/widgets/ParamTooltipManager.h"
#include "jucecorvanelib/src/widgets/TextTooltipManager.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterTooltipComponents(ComponentFactory& factory)
{
    factory.Register(
        "paramtext",
        [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
        {
            const SParameterAttribute attributes =
                ParseParametersAttributes(&request.node, request.name, request.shared, "param", 5);
            auto text = std::make_unique<ParamTextDisplay>(request.name, request.shared.generator,
                                                           static_cast<std::uint32_t>(attributes.paramId));
            text->UpdateViewFromModel(static_cast<std::uint32_t>(attributes.paramId));
            return text;
        });
}

void RegisterMessageSharedComponents(SharedComponentCreators& creators)
{
    creators.messageManager = [](const xml_tools::Node& element,
                                 SShared& shared) -> std::unique_ptr<SmartComponent>
    {
        const std::string name = "Message Manager";
        return MessageManager::Create({element, name, shared});
    };
    creators.paramTooltips = [](SmartComponent& messageManager)
    {
        return std::unique_ptr<TooltipManager<IViewControlled>>(
            std::make_unique<ParamTooltipManager>(&messageManager));
    };
    creators.textTooltips = [](SmartComponent* messageManager)
    {
        return std::unique_ptr<TooltipManager<SmartComponent>>(
            std::make_unique<TextTooltipManager>(messageManager));
    };
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
