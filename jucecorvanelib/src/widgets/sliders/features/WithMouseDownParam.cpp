#include "jucecorvanelib/src/widgets/sliders/features/WithMouseDownParam.h"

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

void WithMouseDownParam::SetAttributes(const xml_tools::Node*, const std::string& name, SShared&,
                                       const SParameterAttribute& parameters)
{
    mouseDownParamIndex = FindParamTitle(parameters, "mouse-down-param");
    if (mouseDownParamIndex == -1)
        throw CException("(" + name +
                             ") WithMouseDownParam requires a multiple-param with title \"mouse-down-param\"",
                         "jucecorvanelib/src/widgets/sliders/features/WithMouseDownParam", __LINE__);
}

bool WithMouseDownParam::HandleMouseEvent(int kind, const juce::MouseEvent&, std::uint32_t*)
{
    ISlider& slider = GetSlider();
    if (slider.GetParams().size() < 2)
        return false;
    if (kind != ISlider::kMouseDown && kind != ISlider::kMouseUp)
        return false;
    // The second bound parameter is driven, whatever the title's index.
    const std::uint32_t target = ParamIdAt(1);
    const float x = kind == ISlider::kMouseDown ? 1.0f : 0.0f;
    WritePosition(target, slider.AdjustDraggedValue(target, x, 0.0f).value);
    return false;
}

} // namespace Corvane::JuceCorvaneLib
