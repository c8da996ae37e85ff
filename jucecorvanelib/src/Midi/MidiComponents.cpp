#include "jucecorvanelib/src/Midi/MidiComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/Midi/AutoScrollLabel.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

void RegisterMidiComponents(ComponentFactory& factory)
{
    factory.Register("autoscroll-label",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     {
                         auto label = std::make_unique<AutoScrollLabel>(request.name);
                         label->ReadScrollAttributes(request.node, request.shared);
                         return label;
                     });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
