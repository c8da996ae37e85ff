#include "jucecorvanelib/src/widgets/CableComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/widgets/CableManager.h"
#include "jucecorvanelib/src/widgets/StackableCableInput.h"
#include "jucecorvanelib/src/widgets/StackableCableOutput.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

template <typename Widget> ComponentCreator Created()
{
    return [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
    { return Widget::Create(request.node, request.name, request.shared); };
}

} // namespace

void RegisterCableComponents(ComponentFactory& factory)
{
    factory.Register("cablemanager", Created<CableManager>());
    factory.Register("cableinput", Created<CableInput>());
    factory.Register("cableoutput", Created<CableOutput>());
    factory.Register("stackable_cableinput", Created<StackableCableInput>());
    factory.Register("stackable_cableoutput", Created<StackableCableOutput>());
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
