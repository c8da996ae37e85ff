#include "jucecorvanelib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithNotifyOnMouseUp::SetAttributes(const xml_tools::Node*, const std::string& name, SShared&,
                                        const SParameterAttribute& parameters)
{
    secondaryIndex = FindParamTitle(parameters, "secondary");
    if (secondaryIndex == -1)
        throw CException("(" + name +
                             ") WithNotifyOnMouseUp requires a multiple-param with title \"secondary\" ",
                         "jucecorvanelib/src/widgets/sliders/features/WithNotifyOnMouseUp", __LINE__);
}

bool WithNotifyOnMouseUp::HandleMouseEvent(int kind, const juce::MouseEvent&, std::uint32_t* paramId)
{
    ISlider& slider = GetSlider();
    if (kind == ISlider::kMouseUp)
    {
        WritePosition(ParamIdAt(secondaryIndex), SliderPosition(*paramId));
        slider.ControllerOf(*paramId).EndEdit();
        return true;
    }
    if (kind == ISlider::kMouseDoubleClick)
        WritePosition(ParamIdAt(secondaryIndex), slider.ControllerOf(*paramId).GetDefaultNormValue());
    return false;
}

} // namespace Corvane::JuceCorvaneLib
