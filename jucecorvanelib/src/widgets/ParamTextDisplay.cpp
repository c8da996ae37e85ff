#include "jucecorvanelib/src/widgets/ParamTextDisplay.h"

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/widgets/StatusBarControlled.h"

namespace Corvane::JuceCorvaneLib
{

ParamTextDisplay::ParamTextDisplay(const std::string& name,
                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                   std::uint32_t paramId)
    : SmartComponent(name), IViewControlled(generator, {paramId}, this)
{
}

void ParamTextDisplay::UpdateViewFromModel(std::uint32_t)
{
    Corvane::IParameterController& controller = GetParameterController(kDefaultParam);
    SetText(controller.IsRawValue() ? DataParameterText(controller) : controller.GetValueText());
    RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
