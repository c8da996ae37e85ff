#include "jucecorvanelib/src/widgets/sliders/features/WithSecondaryParam.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Midi/MidiAssignable.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

// Shift, control or the right button.
constexpr int kSecondaryModifiers = 0x23;

bool SecondaryModifiers(const juce::MouseEvent& e)
{
    return (e.mods.getRawFlags() & kSecondaryModifiers) != 0;
}

} // namespace

void WithSecondaryParam::AddAttributesToMap(AttributesMap& map)
{
    using W = WithSecondaryParam;
    map.DefReadWrite<W, bool>("show-both-params", &W::showBothParams, false)
        .DefReadWrite<W, juce::Colour>("secondary-color", &W::secondaryColour, juce::Colour(0xffffffffu))
        .DefReadWrite<W, bool>("hide-secondary-tooltip", &W::hideSecondaryTooltip, false);
}

void WithSecondaryParam::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                       const SParameterAttribute& parameters)
{
    secondaryParamIdx = FindParamTitle(parameters, "secondary");
    if (secondaryParamIdx == -1)
        throw CException("(" + name +
                             ") WithSecondaryParam requires a multiple-param with title \"secondary\" ",
                         "jucecorvanelib/src/widgets/sliders/features/WithSecondaryParam", __LINE__);
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    hideSecondaryTooltip = XMLUtils::GetBoolAttribute("hide-secondary-tooltip", node, style,
                                                      hideSecondaryTooltip, shared.numericConstants);
    showBothParams =
        XMLUtils::GetBoolAttribute("show-both-params", node, style, showBothParams, shared.numericConstants);
    if (const auto* colour = XMLUtils::GetAttribute("secondary-color", node, style))
        secondaryColour = CvColour::GetColourFromAttribute(colour, shared);
}

bool WithSecondaryParam::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    ISlider& slider = GetSlider();
    if (*paramId != ParamIdAt(0))
        return false;
    if (kind == ISlider::kMouseUp)
    {
        if (draggingSecondary && !showBothParams)
            slider.SetParamIdxToPaint(0);
        draggingSecondary = false;
    }
    const bool modifiers = SecondaryModifiers(e);
    if (kind == ISlider::kMouseDown && modifiers)
    {
        draggingSecondary = true;
        if (!showBothParams)
            slider.SetParamIdxToPaint(secondaryParamIdx);
    }
    if (draggingSecondary || ((kind == ISlider::kMouseUp || kind == ISlider::kMouseDoubleClick) && modifiers))
        *paramId = ParamIdAt(secondaryParamIdx);
    return false;
}

float WithSecondaryParam::GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float)
{
    if (paramId == ParamIdAt(secondaryParamIdx) && !e.mods.isCtrlDown())
        return GetSlider().sensitivity;
    return kNoSensitivity;
}

void WithSecondaryParam::Paint(juce::Graphics& g)
{
    if (!showBothParams)
        return;
    ISlider& slider = GetSlider();
    const std::uint32_t secondary = ParamIdAt(secondaryParamIdx);
    const juce::Colour midi(slider.isEnabled() ? slider.GetMidiAssignable(secondary).GetMidiLearnColour()
                                               : 0x00ffffffu);
    slider.PaintMarkerHook(g, secondaryColour, midi, secondary, SliderPosition(secondary));
}

void WithSecondaryParam::ParamChanged(std::uint32_t paramId)
{
    if (!showBothParams || paramId != ParamIdAt(secondaryParamIdx))
        return;
    const float v = SliderPosition(paramId);
    if (v == lastSecondaryValue)
        return;
    GetSlider().RepaintArea(lastSecondaryValue, v);
    lastSecondaryValue = v;
}

void WithSecondaryParam::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    if (hideSecondaryTooltip)
        return;
    ISlider& slider = GetSlider();
    const std::uint32_t secondary = ParamIdAt(secondaryParamIdx);
    TooltipRecord record;
    record.paramId = static_cast<int>(secondary);
    record.name = slider.ControllerOf(secondary).GetName();
    record.text = slider.GetParamValueText(secondary);
    record.flags = draggingSecondary ? 1 : 0;
    records.push_back(std::move(record));
}

} // namespace Corvane::JuceCorvaneLib
