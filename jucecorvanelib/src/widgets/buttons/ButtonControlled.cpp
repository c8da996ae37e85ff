#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kFunction = "SetButtonControlledAttributes";

bool IsPopupClick(const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

} // namespace

ButtonControlled::ButtonControlled(const std::string& name, bool toggleMode_,
                                   IParameterControllerGenerator* generator, std::uint32_t paramId)
    : Button(name, toggleMode_), IViewControlled(generator, {paramId}, this), resetTimer(*this)
{
}

ButtonControlled::~ButtonControlled()
{
    resetTimer.stopTimer();
}

void ButtonControlled::SetToggleState(bool state)
{
    Button::SetToggleState(state);
    SendStateToParameter();
}

void ButtonControlled::SendStateToParameter()
{
    const bool on = toggleState != invert;
    const float value = on ? stateOnValue : stateOffValue;
    IParameterController& controller = GetParameterController(kDefaultParam);
    if (std::clamp(controller.GetValue(), 0.0f, 1.0f) == value)
        return;
    if (!midiOnly)
    {
        controller.BeginEdit();
        SetNotifiedParamsValue(true, value);
        controller.EndEdit();
    }
    EmitParameterValueChangedWithParamId(static_cast<int>(controller.id),
                                         toggleState ? stateOnValue : stateOffValue);
}

void ButtonControlled::UpdateViewFromModel(std::uint32_t)
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    const float v = std::clamp(controller.GetValue(), 0.0f, 1.0f);
    bool active = v > 0.0f;
    if (controller.IsDiscrete())
    {
        const int n = controller.GetDiscreteValueCount();
        auto index = [n](float x)
        { return n < 1 ? 0 : std::max(0, std::min(n - 1, static_cast<int>(x * n))); };
        active = index(v) == index(stateOnValue);
    }
    if (active != toggleState)
        EmitParameterValueChanged(v);
    if (active != invert)
    {
        Button::SetToggleState(true);
        resetTimer.stopTimer();
        return;
    }
    resetTimer.stopTimer();
    resetTimer.stepsLeft = resetTimer.StepCount();
    resetTimer.startAlpha = toggleState ? 1.0f : 0.0f;
    if (resetTimer.resetTimeMs <= 0)
    {
        Button::SetToggleState(false);
        return;
    }
    if (getAlpha() != 1.0f)
        setAlpha(1.0f);
    resetTimer.startTimer(std::min(resetTimer.resetTimeMs, 10));
}

void ButtonControlled::mouseDown(const juce::MouseEvent& e)
{
    if (!Reacts())
        return;
    mouseDownTaken = GetParameterController(kDefaultParam).HandleMouseDown(IsPopupClick(e), false);
    if (mouseDownTaken)
        return;
    if (clickOnMouseDown && AcceptsClick(e))
        SetToggleState(!toggleState);
    SmartComponent::mouseDown(e);
    if (clickOnMouseDown)
        SendStateToParameter();
}

void ButtonControlled::mouseUp(const juce::MouseEvent& e)
{
    if (!Reacts() || mouseDownTaken)
        return;
    HandleButtonMouseUp(e);
    if (!(toggleMode && clickOnMouseDown))
        SendStateToParameter();
}

void ButtonControlled::UpdateAfterChildrenLoading()
{
    Button::UpdateAfterChildrenLoading();
    UpdateViewFromModel(kDefaultParam);
}

const AttributesMap& ButtonControlled::GetAttributesMap() const
{
    static const AttributesMap map("buttoncontrolled", Button::GetAttributesMap());
    return map;
}

std::unique_ptr<ButtonControlled> ButtonControlled::Create(const xml_tools::Node& node,
                                                           const std::string& name, SShared& shared)
{
    const SParameterAttribute parameters = ParseParametersAttributes(&node, name, shared, "param", 5);
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    auto button = std::make_unique<ButtonControlled>(name, toggle.toggleMode, parameters.generator,
                                                     static_cast<std::uint32_t>(parameters.paramId));
    button->ApplyButtonAttributes(node, shared, parameters, toggle);
    return button;
}

void ButtonControlled::ApplyButtonAttributes(const xml_tools::Node& node, SShared& shared,
                                             const SParameterAttribute& parameters,
                                             const ToggleAttributes& toggle)
{
    SetToggleAttributes(toggle);
    const xml_tools::Node* style = GetPredefinedStyle(shared, node.first_attribute("predefined-style"));
    const std::string tag(node.name(), node.name_size());
    if (tag == "icon-buttoncontrolled" ||
        XMLUtils::GetBoolAttribute("is-icon", &node, style, false, shared.numericConstants))
        SetIconAttributes(GetIconAttribute(node, shared));
    if (XMLUtils::GetBoolAttribute("switch", &node, style, false, shared.numericConstants))
        SetSwitchAttributes(GetSwitchAttribute(node, shared));
    SetButtonControlledAttributes(node, shared);
    IViewControlled::InitFromXML(&node, GetTitle(), shared, parameters, this, true);
    TooltipManager<IViewControlled>::AddComponent(this, this, shared.paramTooltipManager, parameters);
}

void ButtonControlled::SetButtonControlledAttributes(const xml_tools::Node& node, SShared& shared)
{
    const xml_tools::Node* style = GetPredefinedStyle(shared, node.first_attribute("predefined-style"));
    const std::string prefix = "buttoncontrolled " + GetTitle();
    if (XMLUtils::GetAttribute("invert", &node, style) != nullptr)
    {
        invert = XMLUtils::GetBoolAttribute("invert", &node, style, invert, shared.numericConstants);
        UpdateViewFromModel(kDefaultParam);
    }
    if (const auto* reset = XMLUtils::GetAttribute("automatic-reset-ms", &node, style))
    {
        resetTimer.resetTimeMs = std::stoi(std::string(reset->value(), reset->value_size()));
        if (shared.recordUsedComponents)
            shared.usedComponents.insert(std::string(node.name(), node.name_size()) + "_automatic-reset-ms");
    }

    auto readValue =
        [&](const std::string& plainName, const std::string& discreteName, bool onValue, float& target)
    {
        const auto* plain = XMLUtils::GetAttribute(plainName, &node, style);
        const auto* discrete = XMLUtils::GetAttribute(discreteName, &node, style);
        if (plain != nullptr && discrete != nullptr)
            throw CException(prefix + ": " + plainName + " and " + discreteName + " are exclusive.",
                             kFunction, __LINE__);
        if (plain != nullptr)
            target = XMLUtils::GetEvaluatedAttribute<float>(plainName, &node, style, target,
                                                            shared.numericConstants);
        if (discrete == nullptr)
            return;
        const int index =
            XMLUtils::GetEvaluatedAttribute<int>(discreteName, &node, style, 0, shared.numericConstants);
        IParameterController& controller = GetParameterControllerAt(0);
        if (!controller.IsDiscrete())
            throw CException(
                prefix + ": can't use " + discreteName +
                    (onValue ? " with non-discrete parameter." : " with non-discrete parameter ") +
                    controller.GetName(),
                kFunction, __LINE__);
        const int n = controller.GetDiscreteValueCount();
        if (index >= n || index < 0)
            throw CException(prefix + ": using " + discreteName + "=\"" + std::to_string(index) +
                                 "\" but param has " + std::to_string(n) + " discrete values.",
                             kFunction, __LINE__);
        target = n == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(n - 1);
    };
    readValue("state-on-value", "state-on-discrete-value", true, stateOnValue);
    readValue("state-off-value", "state-off-discrete-value", false, stateOffValue);
    midiOnly = XMLUtils::GetBoolAttribute("midi-only", &node, style, midiOnly, shared.numericConstants);
}

} // namespace Corvane::JuceCorvaneLib
