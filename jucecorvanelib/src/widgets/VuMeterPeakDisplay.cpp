#include "jucecorvanelib/src/widgets/VuMeterPeakDisplay.h"

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// A decimal integer at the start of the text (blanks and a sign allowed); 0 without digits.
int LeadingInteger(const xml_tools::Attribute* attribute, int defaultValue)
{
    if (attribute == nullptr)
        return defaultValue;
    const long value =
        std::strtol(std::string(attribute->value(), attribute->value_size()).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

VuMeterPeakDisplay::VuMeterPeakDisplay(const std::string& name,
                                       DeclarativeUI::IParameterControllerGenerator* generator,
                                       const std::vector<std::uint32_t>& boundIds,
                                       std::vector<std::uint32_t> levelIds, int resetModeParamId_)
    : SmartComponent(name), IViewControlled(generator, boundIds, this), levelParamIds(std::move(levelIds)),
      resetModeParamId(resetModeParamId_)
{
}

VuMeterPeakDisplay::~VuMeterPeakDisplay()
{
    stopTimer();
}

std::unique_ptr<VuMeterPeakDisplay> VuMeterPeakDisplay::Create(const xml_tools::Node& node,
                                                               const std::string& name,
                                                               DeclarativeUI::SShared& shared)
{
    const SParameterAttribute attributes = ParseParametersAttributes(&node, name, shared, "param", 5);
    std::vector<std::uint32_t> levels = attributes.paramIds;
    if (levels.empty())
        levels.push_back(static_cast<std::uint32_t>(attributes.paramId));
    std::vector<std::uint32_t> bound = levels;
    int resetMode = -1;
    // A primary parameter other than the first listed one is the reset mode.
    if (attributes.paramId != -1 && static_cast<std::uint32_t>(attributes.paramId) != levels.front())
    {
        resetMode = attributes.paramId;
        bound.push_back(static_cast<std::uint32_t>(resetMode));
    }
    auto display = std::make_unique<VuMeterPeakDisplay>(name, shared.generator, bound, levels, resetMode);
    display->UpdateText();
    display->resetTime = LeadingInteger(node.first_attribute("reset-time"), display->resetTime);
    display->displayDb =
        XMLUtils::GetBoolAttribute("display-dB", &node, nullptr, true, shared.numericConstants);
    return display;
}

void VuMeterPeakDisplay::UpdateViewFromModel(std::uint32_t paramId)
{
    if (resetModeParamId != -1 && paramId == static_cast<std::uint32_t>(resetModeParamId))
    {
        const int mode = GetParameterController(paramId).GetDiscreteIndex();
        if (mode == 0)
        {
            autoReset = false;
            resetTime = 0;
            stopTimer();
        }
        else if (mode == 2 || mode == 3)
        {
            autoReset = true;
            resetTime = resetModeTimes[static_cast<std::size_t>(mode)];
        }
        else
            autoReset = false;
        return;
    }
    peakValue = GetParameterController(paramId).GetValue();
    if (peakValue >= 0.999f)
    {
        stopTimer();
        UpdateText();
    }
    else if (autoReset && !isTimerRunning())
        startTimer(resetTime);
}

void VuMeterPeakDisplay::Refresh()
{
    float highest = 0.0f;
    for (const std::uint32_t id : levelParamIds)
        highest = std::max(highest, GetParameterController(id).GetValue());
    peakValue = highest;
    UpdateText();
}

void VuMeterPeakDisplay::timerCallback()
{
    Refresh();
    stopTimer();
}

void VuMeterPeakDisplay::mouseDoubleClick(const juce::MouseEvent&)
{
    Refresh();
}

void VuMeterPeakDisplay::UpdateText()
{
    std::string text;
    // Silence, and anything that is not a level, has no decibel value.
    if (!(peakValue > 0.0f))
        text = "-inf";
    else if (peakValue == 1.0f)
        text = "CLIP";
    else
    {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), 20.0f * std::log10(peakValue),
                                          std::chars_format::fixed, 1);
        text.assign(buffer, result.ptr);
        if (displayDb)
            text += " dB";
    }
    SetText(text);
    repaint(GetPaintingBounds() - getPosition());
}

} // namespace Corvane::JuceCorvaneLib
