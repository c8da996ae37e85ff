#include "jucecorvanelib/src/widgets/buttons/CircularButton.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/src/widgets/buttons/DiscreteStep.h"
#include "logging/Log.h"

#include <algorithm>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

CircularButton::CircularButton(const std::string& name, IParameterControllerGenerator* generator,
                               std::uint32_t paramId)
    : Button(name, false), IViewControlled(generator, {paramId}, this)
{
}

CircularButton::~CircularButton() = default;

void CircularButton::StepValue()
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    const int c = controller.GetDiscreteValueCount();
    if (c < 1)
    {
        WriteLog("param", ELogLevel::Error, "Parameter is not discrete for circular button");
        return;
    }
    const int current = DiscreteIndexOf(std::clamp(controller.GetValue(), 0.0f, 1.0f), c);
    const int next = StepDiscreteIndex(current, c, step, wrap, 0, c - 1,
                                       [this](int index) { return skippedValues.contains(index); });
    const float value = c == 1 ? 0.0f : static_cast<float>(next) / static_cast<float>(c - 1);
    controller.BeginEdit();
    SetNotifiedParamsValue(true, value);
    controller.EndEdit();
    EmitParameterValueChangedWithParamId(static_cast<int>(controller.id), value);
}

void CircularButton::mouseDown(const juce::MouseEvent& e)
{
    if (!Reacts())
        return;
    pressClaimed = GetParameterController(kDefaultParam)
                       .HandleMouseDown(e.mods.isPopupMenu() || e.mods.isCtrlDown(), false);
    if (pressClaimed)
        return;
    Button::SetToggleState(true);
    if (clickOnMouseDown)
        StepValue();
    SmartComponent::mouseDown(e);
}

void CircularButton::mouseUp(const juce::MouseEvent& e)
{
    if (!Reacts() || pressClaimed)
        return;
    Button::SetToggleState(false);
    if (!clickOnMouseDown)
        StepValue();
    SmartComponent::mouseUp(e);
}

bool CircularButton::RegisterSlotImpl(const std::string& name)
{
    if (name != "SetValueSkipped")
        return Button::RegisterSlotImpl(name);
    RegisterSlot<void(int, int)>(name, e_void_int_int,
                                 [this](int value, int skip)
                                 {
                                     if (skip == 1)
                                         skippedValues.insert(value);
                                     else
                                         skippedValues.erase(value);
                                 });
    return true;
}

std::unique_ptr<CircularButton> CircularButton::Create(const xml_tools::Node& node, const std::string& name,
                                                       SShared& shared)
{
    const SParameterAttribute parameters = ParseParametersAttributes(&node, name, shared, "param", 5);
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    const xml_tools::Node* style = GetPredefinedStyle(shared, node.first_attribute("predefined-style"));
    auto button = std::make_unique<CircularButton>(name, parameters.generator,
                                                   static_cast<std::uint32_t>(parameters.paramId));
    button->step = XMLUtils::GetEvaluatedAttribute<int>("step", &node, style, 1, shared.numericConstants,
                                                        std::numeric_limits<int>::max());
    if (const auto* wrapAttribute = XMLUtils::GetAttribute("wrap", &node, style))
        button->wrap = XMLUtils::StringToBoolWithMacro({wrapAttribute->value(), wrapAttribute->value_size()},
                                                       std::string(node.name(), node.name_size()), "wrap",
                                                       shared.numericConstants);
    for (const std::string& piece : GetStringListAttribute(shared, "values-skipped", &node, style, ","))
        button->skippedValues.insert(std::stoi(piece));
    const int count = button->GetParamDiscreteValueCount(kDefaultParam);
    if (static_cast<int>(button->skippedValues.size()) >= count)
        throw CException(
            "[CircularButton] You should not skip as many values as the number of discrete values of "
            "the parameter controlled",
            "CircularButton", __LINE__);
    button->SetToggleAttributes(toggle);
    IViewControlled::InitFromXML(&node, name, shared, parameters, button.get(), true);
    TooltipManager<IViewControlled>::AddComponent(button.get(), button.get(), shared.paramTooltipManager,
                                                  parameters);
    return button;
}

} // namespace Corvane::JuceCorvaneLib
