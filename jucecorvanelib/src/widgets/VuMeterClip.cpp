#include "jucecorvanelib/src/widgets/VuMeterClip.h"

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

VuMeterClip::VuMeterClip(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const std::vector<std::uint32_t>& paramIds, int peakParamId_, int resetModeParamId_)
    : Button(name, true), IViewControlled(generator, paramIds, this), peakParamId(peakParamId_),
      resetModeParamId(resetModeParamId_)
{
}

VuMeterClip::~VuMeterClip()
{
    stopTimer();
}

std::unique_ptr<VuMeterClip> VuMeterClip::Create(const xml_tools::Node& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared)
{
    const SParameterAttribute attributes = ParseParametersAttributes(&node, name, shared, "param", 5);
    std::vector<std::uint32_t> ids = attributes.paramIds;
    if (ids.empty() && attributes.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(attributes.paramId));
    int peak = -1;
    int resetMode = -1;
    for (std::size_t i = 0; i < attributes.paramNames.size() && i < ids.size(); ++i)
    {
        if (attributes.paramNames[i] == "Reset Mode")
            resetMode = static_cast<int>(ids[i]);
        else if (attributes.paramNames[i] == "Peak")
            peak = static_cast<int>(ids[i]);
    }
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    auto clip = std::make_unique<VuMeterClip>(name, shared.generator, ids, peak, resetMode);
    clip->SetToggleAttributes(toggle);

    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    const float resetTime =
        XMLUtils::GetEvaluatedAttribute<float>("reset-time", &node, style, 0.0f, constants);
    clip->resetTime = static_cast<int>(resetTime);
    clip->autoReset = resetTime > 0.0f;
    if (resetTime <= 0.0f)
        clip->stopTimer();
    clip->glowMarginVertical =
        XMLUtils::GetEvaluatedAttribute<float>("glow-margin-vertical", &node, style, 0.0f, constants);
    clip->glowMarginHorizontal =
        XMLUtils::GetEvaluatedAttribute<float>("glow-margin-horizontal", &node, style, 0.0f, constants);
    return clip;
}

void VuMeterClip::UpdateViewFromModel(std::uint32_t paramId)
{
    if (resetModeParamId != -1 && paramId == static_cast<std::uint32_t>(resetModeParamId))
    {
        const int mode = GetParameterController(paramId).GetDiscreteIndex();
        if (mode == 0 || mode == 2 || mode == 3)
        {
            autoReset = true;
            // A lamp that is lit goes dark after the time of the mode before.
            startTimer(resetTime);
            resetTime = resetModeTimes[static_cast<std::size_t>(mode)];
        }
        else
        {
            autoReset = false;
            resetTime = 0;
            stopTimer();
        }
        return;
    }
    // Without a "Peak" name the binding answers with its first parameter.
    const float value = GetParameterController(static_cast<std::uint32_t>(peakParamId)).GetValue();
    if (value >= 0.999f)
    {
        stopTimer();
        clipped = true;
        SetToggleState(true);
    }
    else if (clipped && autoReset && !isTimerRunning())
        startTimer(resetTime);
}

void VuMeterClip::Reset()
{
    clipped = false;
    SetToggleState(false);
}

void VuMeterClip::timerCallback()
{
    Reset();
    stopTimer();
}

void VuMeterClip::mouseDown(const juce::MouseEvent& e)
{
    Reset();
    // The plain smart component handling: a click on the lamp is no button press.
    SmartComponent::mouseDown(e);
}

void VuMeterClip::mouseUp(const juce::MouseEvent&) {}

bool VuMeterClip::RegisterSlotImpl(const std::string& name)
{
    if (name != "ResetClip")
        return Button::RegisterSlotImpl(name);
    RegisterSlot<void()>(name, DeclarativeUI::e_void_void, [this] { Reset(); });
    return true;
}

void VuMeterClip::PaintContent(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    juce::Graphics::ScopedSaveState state(g);
    if (glowMarginVertical > 0.0f && w > 0)
    {
        const int narrowed = static_cast<int>((1.0f - 2.0f * glowMarginVertical) * static_cast<float>(w));
        g.addTransform(
            juce::AffineTransform::scale(static_cast<float>(narrowed) / static_cast<float>(w), 1.0f)
                .translated(static_cast<float>((w - narrowed) / 2), 0.0f));
    }
    else if (glowMarginHorizontal > 0.0f && h > 0)
    {
        const int narrowed = static_cast<int>((1.0f - 2.0f * glowMarginHorizontal) * static_cast<float>(h));
        g.addTransform(
            juce::AffineTransform::scale(1.0f, static_cast<float>(narrowed) / static_cast<float>(h))
                .translated(0.0f, static_cast<float>((h - narrowed) / 2)));
    }
    Button::PaintContent(g);
}

} // namespace Corvane::JuceCorvaneLib
