#include "jucecorvanelib/src/widgets/sliders/features/WithCustomResetValue.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithCustomResetValue::AddAttributesToMap(AttributesMap& map)
{
    using W = WithCustomResetValue;
    map.DefReadWrite<W, float>("custom-reset-value", &W::customResetValue, 0.5f);
}

void WithCustomResetValue::SetAttributes(const xml_tools::Node* node, const std::string&, SShared& shared,
                                         const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    customResetValue = XMLUtils::GetEvaluatedAttribute<float>(
        "custom-reset-value", node, style, 0.5f, shared.numericConstants, std::numeric_limits<float>::max());
    GetSlider().RegisterSlot<void(int)>("UseCustomReset", e_void_int,
                                        [this](int on) { useCustomReset = on > 0; });
}

bool WithCustomResetValue::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    if (kind != ISlider::kMouseDoubleClick || !useCustomReset)
        return false;
    ISlider& slider = GetSlider();
    if (!slider.ControllerOf(*paramId).IsResetable() || e.mods.isCtrlDown())
        return false;
    slider.SetValueWithMapping(*paramId, true, false, customResetValue);
    return true;
}

} // namespace Corvane::JuceCorvaneLib
