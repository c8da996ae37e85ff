#include "jucecorvanelib/src/widgets/TooltipComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/ParamTextDisplay.h"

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

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
