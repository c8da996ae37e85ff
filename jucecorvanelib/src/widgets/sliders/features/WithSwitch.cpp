#include "jucecorvanelib/src/widgets/sliders/features/WithSwitch.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{
constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithSwitch";
}

void WithSwitch::AddAttributesToMap(AttributesMap& map)
{
    using W = WithSwitch;
    map.DefImage<SmartComponent>("switch-img");
    map.DefReadWrite<W, float>("switch-sensitivity", &W::switchSensitivity, 0.0f)
        .DefReadWrite<W, bool>("switch-on-min", &W::switchOnMin, true);
    map.DefWrapped<W, float>(
        "switch-on-state", [](const W& w) { return w.switchOnState; },
        [](W& w, float on)
        {
            const bool b = on != 0.0f;
            w.switchOnState = b ? 1.0f : 0.0f;
            w.switchOffState = b ? 0.0f : 1.0f;
        },
        1.0f);
    map.DefReadWrite<W, std::string>("tooltip-on", &W::tooltipOn, "")
        .DefReadWrite<W, std::string>("tooltip-off", &W::tooltipOff, "");
}

void WithSwitch::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                               const SParameterAttribute& parameters)
{
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    if (XMLUtils::GetAttribute("switch-img", node, style) != nullptr)
    {
        const std::string image =
            XMLUtils::GetResolvedAttribute(shared, "switch-img", node, style).value_or("");
        if (!slider.SetImagePath("switch-img", image, true))
            throw CException("Can't find switch image " + image + " for component " + name, kSourceUnit,
                             __LINE__);
    }
    const bool onMin = XMLUtils::GetAttribute("switch-on-min", node, style) != nullptr;
    const bool onMax = XMLUtils::GetAttribute("switch-on-max", node, style) != nullptr;
    if (onMin && onMax)
        throw CException("Can't have both switch-on-min & switch-on-max in Switch Slider " + name,
                         kSourceUnit, __LINE__);
    if (onMin)
        switchOnMin = XMLUtils::GetBoolAttribute("switch-on-min", node, style, true, constants);
    else if (onMax)
        switchOnMin = !XMLUtils::GetBoolAttribute("switch-on-max", node, style, false, constants);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    switchOnState =
        XMLUtils::GetEvaluatedAttribute<float>("switch-on-state", node, style, 1.0f, constants, kMaxFloat);
    switchOffState = switchOnState == 1.0f ? 0.0f : 1.0f;
    switchSensitivity = XMLUtils::GetEvaluatedAttribute<float>("switch-sensitivity", node, style, 0.15f,
                                                               constants, kMaxFloat);
    switchParamIndex = FindParamTitle(parameters, "Switch");
    if (switchParamIndex == -1)
        throw CException("Can't find switch parameter for component " + name, kSourceUnit, __LINE__);
    if (auto on = XMLUtils::GetResolvedAttribute(shared, "tooltip-on", node, style))
        tooltipOn = *on;
    if (auto off = XMLUtils::GetResolvedAttribute(shared, "tooltip-off", node, style))
        tooltipOff = *off;
}

float WithSwitch::ScreenCoordinate(const juce::MouseEvent& e) const
{
    return GetSlider().dragDirection == ISliderAttribute::Horizontal ? e.getScreenPosition().toFloat().x
                                                                     : e.getScreenPosition().toFloat().y;
}

void WithSwitch::ParamChanged(std::uint32_t paramId)
{
    const std::uint32_t switchId = ParamIdAt(switchParamIndex);
    if (paramId != switchId || switchId == ISlider::kNoParam)
        return;
    ISlider& slider = GetSlider();
    switchOn = SliderPosition(switchId) == switchOnState;
    const std::uint32_t main = ShownId();
    // The test is against 0 at both ends, as the slider has always done.
    if (switchOn && main != ISlider::kNoParam && SliderPosition(main) != 0.0f)
        WritePosition(main, switchOnMin ? 0.0f : 1.0f);
    slider.viewDisplayState = switchOn ? 1 : 0;
    slider.RepaintPaintingBounds();
}

void WithSwitch::Toggle(const juce::MouseEvent& e, bool on)
{
    dragOrigin = ScreenCoordinate(e);
    switchOn = on;
    WritePosition(ParamIdAt(switchParamIndex), on ? switchOnState : switchOffState);
    GetSlider().viewDisplayState = on ? 1 : 0;
}

bool WithSwitch::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    const std::uint32_t switchId = ParamIdAt(switchParamIndex);
    if (*paramId == switchId)
        return false;
    ISlider& slider = GetSlider();
    switch (kind)
    {
    case ISlider::kMouseDown:
        dragOrigin = ScreenCoordinate(e);
        slider.ControllerOf(switchId).BeginEdit();
        return false;
    case ISlider::kMouseUp:
        if (!e.mouseWasDraggedSinceMouseDown())
        {
            switchOn = false;
            WritePosition(switchId, switchOnMin ? 0.0f : 1.0f);
            slider.viewDisplayState = 0;
        }
        slider.ControllerOf(switchId).EndEdit();
        return false;
    case ISlider::kMouseDrag:
    {
        const float screen = ScreenCoordinate(e);
        const float pixels =
            slider.dragDirection == ISliderAttribute::Horizontal ? screen - dragOrigin : dragOrigin - screen;
        const float current = SliderPosition(*paramId);
        const float step = slider.ComputeDragSensitivity(e, *paramId, current) * pixels;
        const float proposed = slider.AdjustDraggedValue(*paramId, current, step).value;
        if (switchOn)
        {
            const float away = switchOnMin ? step : -step;
            if (away > switchSensitivity)
                Toggle(e, false);
        }
        else
        {
            const float v = std::clamp(proposed, 0.0f, 1.0f);
            if (v != SwitchEnd() || current != SwitchEnd())
                WritePosition(*paramId, v);
            else if (std::fabs(step) > switchSensitivity)
                Toggle(e, true);
            if (v != current)
                dragOrigin = screen;
        }
        slider.RepaintPaintingBounds();
        return true;
    }
    case ISlider::kMouseDoubleClick:
        if (switchOn)
        {
            switchOn = false;
            WritePosition(switchId, switchOffState);
        }
        return false;
    case ISlider::kMouseWheelDrag:
    {
        const float g = slider.GetDragOffset(e);
        const float current = SliderPosition(*paramId);
        const bool atEnd = current == SwitchEnd();
        if (switchOn)
        {
            if (atEnd)
                return false;
            Toggle(e, false);
            return true;
        }
        if (atEnd && (switchOnMin ? g <= 0.0f : g > 0.0f))
        {
            Toggle(e, true);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void WithSwitch::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    if (tooltipOn.empty() && tooltipOff.empty())
        return;
    const std::uint32_t switchId = ParamIdAt(switchParamIndex);
    const bool on = SliderPosition(switchId) != 0.0f;
    const std::string& text = on ? tooltipOn : tooltipOff;
    if (text.empty())
        return;
    if (!records.empty())
        records.pop_back();
    TooltipRecord record;
    record.paramId = static_cast<int>(switchId);
    record.name = GetSlider().ControllerOf(switchId).GetName();
    record.text = text;
    records.push_back(std::move(record));
}

void WithSwitch::Paint(juce::Graphics& g)
{
    if (!switchOn)
        return;
    ISlider& slider = GetSlider();
    const juce::Image image = slider.GetImage("switch-img");
    if (image.isValid())
        g.drawImage(image, slider.getLocalBounds().toFloat());
}

} // namespace Corvane::JuceCorvaneLib
