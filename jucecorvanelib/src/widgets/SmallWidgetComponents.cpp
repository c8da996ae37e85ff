#include "jucecorvanelib/src/widgets/SmallWidgetComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/ConfirmationButton.h"
#include "jucecorvanelib/src/widgets/CopyIcon.h"
#include "jucecorvanelib/src/widgets/Led.h"
#include "jucecorvanelib/src/widgets/LiveClock.h"
#include "jucecorvanelib/src/widgets/ParamLabel.h"
#include "jucecorvanelib/src/widgets/Spinner.h"
#include "jucecorvanelib/src/widgets/UndoSystemDisplay.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

namespace
{
template <typename Widget> ComponentCreator ByCreate()
{
    return [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
    { return Widget::Create(request); };
}
} // namespace

void RegisterSmallWidgetComponents(ComponentFactory& factory)
{
    factory.Register("led", ByCreate<Led>());
    factory.Register("param-label", ByCreate<ParamLabel>());
    factory.Register("spinner", ByCreate<Spinner>());
    factory.Register("copyicon", ByCreate<CopyIcon>());
    factory.Register("undosystemdisplay", ByCreate<UndoSystemDisplay>());
    factory.Register("confirmationbutton",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return ConfirmationButton::Create(request.node, request.name, request.shared); });
    factory.Register("liveclock",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     {
                         const SParameterAttribute attributes = ParseParametersAttributes(
                             &request.node, request.name, request.shared, "param", 5);
                         return std::make_unique<LiveClock>(request.name, request.shared.generator,
                                                            static_cast<std::uint32_t>(attributes.paramId));
                     });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
