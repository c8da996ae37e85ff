#include "jucecorvanelib/src/widgets/MeterComponents.h"

#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/ImageVuMeter.h"
#include "jucecorvanelib/src/widgets/SoftVuMeter.h"
#include "jucecorvanelib/src/widgets/VuMeter.h"
#include "jucecorvanelib/src/widgets/VuMeterClip.h"
#include "jucecorvanelib/src/widgets/VuMeterPeakDisplay.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

// The meter views are constructed with their parameter, then read their attributes.
template <typename Meter> ComponentCreator MeterView()
{
    return [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
    {
        const int paramId = IVuMeter::GetParamFromAttributes(request.node, request.name, request.shared);
        auto meter = std::make_unique<Meter>(request.name, request.shared.generator, paramId);
        meter->SetAttributes(request.node, request.shared);
        return meter;
    };
}

} // namespace

void RegisterMeterComponents(ComponentFactory& factory)
{
    // The soft meter reads its "optionalcolor" children itself.
    factory.Register("softvumeter", MeterView<SoftVuMeter>(), true);
    factory.Register("imagevumeter", MeterView<ImageVuMeter>());
    factory.Register("vumeter",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return VuMeter::Create(request.node, request.name, request.shared); });
    factory.Register("vumeterclip",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return VuMeterClip::Create(request.node, request.name, request.shared); });
    factory.Register("vumeterpeak",
                     [](const ComponentRequest& request) -> std::unique_ptr<SmartComponent>
                     { return VuMeterPeakDisplay::Create(request.node, request.name, request.shared); });
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
