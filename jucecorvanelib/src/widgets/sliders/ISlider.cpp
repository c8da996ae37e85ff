#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "logging/Log.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

struct ISlider::SliderSignals
{
    boost::signals2::signal<void(double, double)> valueScaledChanged;
    boost::signals2::signal<void(int)> mouseWheelMove;
};

namespace
{

// The decimals chosen from the magnitude when a precision is not set.
int AutomaticDecimals(float value)
{
    const float magnitude = std::fabs(value);
    if (magnitude < 0.0005f)
        return 2;
    if (magnitude < 1.0f)
        return 3;
    if (magnitude < 10.0f)
        return 2;
    if (magnitude < 100.0f)
        return 1;
    return 0;
}

float ParseBack(const std::string& text)
{
    return std::strtof(text.c_str(), nullptr);
}

} // namespace

ISlider::ISlider(const std::string& name, const ISliderAttribute& settings,
                 IParameterControllerGenerator* generator, const std::vector<std::uint32_t>* paramIds)
    : SmartComponent(name),
      IViewControlled(generator, paramIds != nullptr ? *paramIds : std::vector<std::uint32_t>(), this),
      ISliderAttribute(settings), resetTimer(this), hoverTimer(this),
      sliderSignals(std::make_unique<SliderSignals>())
{
    if (!GetParams().empty())
        SwitchParam(0);
    tooltipEnabled = true;
    clickOnMouseDown = true;
    if (HasControllers())
    {
        IParameterController& controller = ControllerOf(kNoParam);
        if (!hasCustomMapping)
            mapping = controller.GetMapping();
        const float value = controller.GetValue();
        mGuiOldValueNormalized = reverse ? 1.0f - value : value;
        displayRoundingOffset = RoundToDisplayPrecision(mapping, mGuiOldValueNormalized);
    }
    RegisterSignal("ValueScaledChanged", e_void_double_double, &sliderSignals->valueScaledChanged);
    RegisterSignal("MouseWheelMove", e_void_int, &sliderSignals->mouseWheelMove);
    Init();
    if (mappingPrecision != -1)
    {
        mapping.precision = mappingPrecision;
        mapping.finePrecision = mappingPrecisionFinetune != -1 ? mappingPrecisionFinetune : mappingPrecision;
    }
    if (automaticResetMs != -1)
        resetTimer.duration = automaticResetMs;
}

ISlider::~ISlider()
{
    resetTimer.stopTimer();
    hoverTimer.stopTimer();
    resetTimer.slider = nullptr;
    hoverTimer.slider = nullptr;
}

void ISlider::Init()
{
    RegisterSlot<void(int)>("SetParamIdxToPaint", e_void_int,
                            [this](int index) { SetParamIdxToPaint(index); });
    RegisterSlot<void(int)>("DisableWheel", e_void_int,
                            [this](int value)
                            {
                                useWheel = value <= 0;
                                if (useWheel)
                                    dragParamId = kNoParam;
                                wheelOffset = 0.0f;
                            });
    RegisterSlot<void(const std::string&)>("SetSliderTooltip", e_void_string,
                                           [this](const std::string& text) { tooltipTemplate = text; });
    RegisterSlot<void(int)>("Reverse", e_void_int, [this](int value) { reverse = value > 0; });
}

bool ISlider::RegisterSlotImpl(const std::string& name)
{
    return SmartComponent::RegisterSlotImpl(name);
}

void ISlider::EmitValueScaledChanged(std::uint32_t paramId, float mapped)
{
    sliderSignals->valueScaledChanged(static_cast<double>(static_cast<std::int32_t>(paramId)),
                                      static_cast<double>(mapped));
}

void ISlider::EmitMouseWheelMove(int up)
{
    sliderSignals->mouseWheelMove(up);
}

// ---- Lookups ----

IParameterController& ISlider::ControllerOf(std::uint32_t paramId)
{
    if (paramId != kNoParam)
    {
        // The binding answers every id with its current entry while one is current; a slider
        // showing or dragging another bound parameter needs that parameter's own controller.
        for (const BoundParam& entry : GetParams())
        {
            if (entry.paramId == paramId && entry.controller)
                return *entry.controller;
        }
    }
    return GetParameterController(paramId);
}

std::uint32_t ISlider::CurrentParamId()
{
    return ControllerOf(kNoParam).id;
}

std::uint32_t ISlider::ShownParamId() const
{
    return GetParamIdFromIdx(paramIdxToPaint);
}

float ISlider::PositionOf(std::uint32_t paramId)
{
    const float value = ControllerOf(paramId).GetValue();
    return reverse ? 1.0f - value : value;
}

const ISlider::Mapping& ISlider::MappingOf(std::uint32_t paramId)
{
    return hasCustomMapping ? mapping : ControllerOf(paramId).GetMapping();
}

bool ISlider::IsDisabled() const
{
    return !isEnabled() && !reactToMouseWhenDisabled;
}

// ---- Hooks ----

void ISlider::UpdateAfterChildrenLoading()
{
    if (!GetParams().empty())
        UpdateViewFromModel(GetParamIdFromIdx(0));
    referenceHeight = getHeight();
}

void ISlider::UpdateViewFromModel(std::uint32_t paramId)
{
    const std::uint32_t shown = ShownParamId();
    if (shown != paramId || shown == kNoParam)
        return;
    const float position = PositionOf(shown);
    if (position == lastPaintedValue)
        return;
    if (moveInParent)
        MoveInParent(position);
    lastPaintedValue = position;
    RepaintPaintingBounds();
    EmitParameterValueChanged(position);
}

std::string ISlider::GetParamValueText(std::uint32_t paramId)
{
    IParameterController& controller = ControllerOf(paramId);
    const float value = controller.GetValue();
    const int steps = controller.GetDiscreteValueCount();
    if (steps < 1)
    {
        const Mapping& used = hasCustomMapping ? mapping : controller.GetMapping();
        const float mapped = MapValue(used, value);
        return FormatValue(hasMappingPrecision ? mapping : controller.GetMapping(), 2, mapped);
    }
    const int index = std::max(0, std::min(steps - 1, static_cast<int>(value * static_cast<float>(steps))));
    return XMLUtils::Detail::FixedSix(static_cast<float>(index) + static_cast<float>(discreteValueOffset));
}

void ISlider::OnMappingChanged(int paramIdx, std::uint32_t paramId)
{
    if (paramIdx == paramIdxToPaint)
        mapping = ControllerOf(paramId).GetMapping();
}

std::string ISlider::ValueToText(float value)
{
    return ControllerOf(kNoParam).FormatValue(value);
}

void ISlider::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    if (!sliderTooltip)
    {
        records.clear();
        return;
    }
    IViewControlled::FillTooltipInfo(records);
    const std::string attributedText = attributedTooltipTemplate.getText().toStdString();
    if (records.empty() || (tooltipTemplate.empty() && attributedText.empty()))
        return;
    std::string text = !tooltipTemplate.empty() ? tooltipTemplate : attributedText;
    const auto at = text.find('@');
    if (at == std::string::npos)
        return;
    std::string value = records.back().text;
    if (addPositiveSymbolTooltip && !value.empty() && value[0] != '+' && value[0] != '-')
        value.insert(value.begin(), '+');
    text.replace(at, 1, value);
    if (!tooltipTemplate.empty())
    {
        records.back().text = text;
        return;
    }

    // The runs of the styled template follow the text: the run of the "@" (the second) grows
    // with the value text and every later run moves along.
    const juce::String newText(juce::CharPointer_UTF8(text.c_str()));
    struct Run
    {
        juce::Range<int> range;
        juce::Font font;
        juce::Colour colour;
    };
    juce::AttributedString adjusted(attributedTooltipTemplate);
    adjusted.setText(newText);
    std::vector<Run> runs;
    for (int i = 0; i < adjusted.getNumAttributes(); ++i)
    {
        const auto& attribute = adjusted.getAttribute(i);
        runs.push_back({attribute.range, attribute.font, attribute.colour});
    }
    if (runs.size() > 1)
    {
        const int oldLength = runs[1].range.getLength();
        const int valueLength =
            static_cast<int>(juce::String(juce::CharPointer_UTF8(value.c_str())).length());
        runs[1].range.setEnd(std::max(runs[1].range.getStart(), runs[1].range.getEnd() + valueLength - 1));
        const int shift = runs[1].range.getLength() - oldLength;
        if (shift != 0 && runs.size() > 2)
        {
            for (std::size_t i = 2; i < runs.size(); ++i)
            {
                const int start = runs[i].range.getStart() + shift;
                int end = runs[i].range.getEnd();
                if (i + 1 < runs.size())
                    end += shift;
                runs[i].range = juce::Range<int>(start, std::max(start, end));
            }
        }
    }
    auto result = std::make_shared<juce::AttributedString>();
    result->setJustification(adjusted.getJustification());
    result->setWordWrap(adjusted.getWordWrap());
    result->setReadingDirection(adjusted.getReadingDirection());
    result->setLineSpacing(adjusted.getLineSpacing());
    for (const Run& run : runs)
    {
        const juce::Range<int> clipped = run.range.getIntersectionWith({0, newText.length()});
        if (!clipped.isEmpty())
            result->append(newText.substring(clipped.getStart(), clipped.getEnd()), run.font, run.colour);
    }
    records.back().attributedText = std::move(result);
}

void ISlider::SetParamIdxToPaint(int index)
{
    paramIdxToPaint = index;
    UpdateViewFromModel(GetParamIdFromIdx(index));
}

juce::Rectangle<float> ISlider::GetThumbBounds(float position, float thumbLength) const
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    if (dragDirection == Horizontal)
        return {(width - thumbLength) * position, 0.0f, thumbLength, height};
    if (dragDirection == Vertical)
        return {0.0f, (height - thumbLength) * (1.0f - position), width, thumbLength};
    return {};
}

void ISlider::PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base,
                              juce::Colour overlay, std::uint32_t paramId)
{
    PaintMarkerHook(g, base, overlay, paramId, region.marker);
}

bool ISlider::ShowsHover() const
{
    return isMouseOver(false);
}

// ---- Mapping and texts ----

float ISlider::MapValue(const Mapping& m, float position)
{
    float q = m.inverted ? 1.0f - position : position;
    q = std::clamp(q, 0.0f, 1.0f);
    float x = m.current->Map(q);
    if (!m.hasOwnRange)
        x = m.minimum + (m.maximum - m.minimum) * x;
    return x;
}

float ISlider::UnmapValue(const Mapping& m, float mapped)
{
    float x = mapped;
    if (!m.hasOwnRange)
    {
        x = std::clamp(x, std::min(m.minimum, m.maximum), std::max(m.minimum, m.maximum));
        x = m.maximum - m.minimum != 0.0f ? (x - m.minimum) / (m.maximum - m.minimum) : 0.0f;
    }
    float q = m.current->Unmap(x);
    if (m.inverted)
        q = 1.0f - q;
    return std::clamp(q, 0.0f, 1.0f);
}

float ISlider::RoundToDisplayPrecision(const Mapping& m, float value)
{
    return ParseBack(stlutils::float_to_string(value, m.finePrecision)) -
           ParseBack(stlutils::float_to_string(value, m.precision));
}

std::string ISlider::FormatValue(const Mapping& m, int mode, float value)
{
    if (mode == 0)
        return stlutils::float_to_string(value, m.precision);
    if (mode != 2)
        return stlutils::float_to_string(value, m.finePrecision);
    const int precision = m.precision < 0 ? AutomaticDecimals(value) : m.precision;
    const int fine = m.finePrecision < 0 ? AutomaticDecimals(value) : m.finePrecision;
    if (fine <= precision)
        return stlutils::float_to_string(value, precision);
    std::string text = stlutils::float_to_string(value, fine);
    const auto extra = static_cast<std::size_t>(fine - precision);
    if (text.size() >= extra && text.find_first_not_of('0', text.size() - extra) == std::string::npos)
    {
        text.erase(text.size() - extra);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

juce::Colour ISlider::ColourFromHexText(const std::string& text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || end == text.c_str())
        return juce::Colour(kNoColour);
    return juce::Colour(static_cast<juce::uint32>(value & 0xFFFFFFFFul));
}

std::string ISlider::GetValueDisplayText(std::uint32_t paramId, bool useParameterText, bool appendUnit,
                                         int decimals)
{
    if (paramId != kNoParam && useParameterText)
    {
        IParameterController& controller = ControllerOf(paramId);
        if (controller.IsDiscrete())
        {
            const int index = controller.GetDiscreteIndex();
            const auto& items = controller.GetItems();
            return index >= 0 && static_cast<std::size_t>(index) < items.size()
                       ? items[static_cast<std::size_t>(index)]
                       : std::string();
        }
        std::string text = GetParamValueText(paramId);
        if (appendUnit && !controller.GetUnit().empty())
            text += " " + controller.GetUnit();
        return text;
    }
    const float position = paramId != kNoParam ? PositionOf(paramId) : PositionOf(CurrentParamId());
    return juce::String(position, std::max(0, decimals)).toStdString();
}

float ISlider::GetDisplayValue(std::uint32_t paramId)
{
    IParameterController& controller = ControllerOf(paramId);
    const float value = controller.GetValue();
    const int steps = controller.GetDiscreteValueCount();
    if (controller.IsDiscrete() && steps >= 1)
    {
        const int index =
            std::max(0, std::min(steps - 1, static_cast<int>(value * static_cast<float>(steps))));
        return static_cast<float>(index) + static_cast<float>(discreteValueOffset);
    }
    return MapValue(hasCustomMapping ? mapping : controller.GetMapping(), value);
}

// ---- Timers ----

void ISliderTimerReset::timerCallback()
{
    if (slider == nullptr)
        return;
    stopTimer();
    try
    {
        const std::uint32_t paramId = slider->CurrentParamId();
        const float defaultValue = slider->GetParamDefaultValue(paramId);
        const float target = slider->reverse ? 1.0f - defaultValue : defaultValue;
        const int steps = static_cast<int>(std::ceil(static_cast<double>(duration) * 0.1));
        const int r = remainingSteps;
        const float position =
            steps > 0
                ? static_cast<float>(r - 1) * (startPosition - target) / static_cast<float>(steps) + target
                : target;
        slider->SetValueNormalized(paramId, &slider->MappingOf(paramId), false, position);
        if (r >= 2)
        {
            startTimer(std::max(1, std::min(duration - 10 * r, 10)));
            remainingSteps = r - 1;
        }
    }
    catch (const std::exception& error)
    {
        WriteLog("gui", ELogLevel::Error, "Slider reset: ", error.what());
    }
}

void ISliderTimerHover::timerCallback()
{
    if (slider == nullptr)
        return;
    const float amount = slider->hoverAmount + (directionIn ? 0.16f : -0.16f);
    if (amount < 0.0f || amount > 1.0f)
        stopTimer();
    slider->hoverAmount = std::clamp(amount, 0.0f, 1.0f);
    slider->RepaintPaintingBounds();
}

} // namespace Corvane::JuceCorvaneLib
