#include "jucecorvanelib/src/actions/FlasherActions.h"

#include "jucecorvanelib/src/DeclarativeUI/ActionFactory.h"
#include "jucecorvanelib/src/actions/ComponentFlasher.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterFlasherActions(ActionFactory& factory)
{
    factory.Register("component-flasher",
                     [](const ActionRequest& request) -> std::unique_ptr<ISmartComponentListener>
                     { return ComponentFlasher::Create(request); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
