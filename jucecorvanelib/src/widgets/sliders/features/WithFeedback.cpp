#include "jucecorvanelib/src/widgets/sliders/features/WithFeedback.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cstring>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithFeedback";
const juce::Colour kNoOverlay(0x00ffffffu);

float SampleAt(const std::uint8_t* data, std::size_t index, WithFeedback::FeedbackDataType type)
{
    if (type == WithFeedback::Byte)
        return static_cast<float>(data[index]) * 0.003921569f;
    float sample = 0.0f;
    std::memcpy(&sample, data + index * 4, 4);
    return sample;
}

} // namespace

WithFeedback::FeedbackDataType WithFeedback::ParseDataType(const std::string& text, const std::string& name)
{
    if (text == "float")
        return Float;
    if (text == "byte")
        return Byte;
    throw CException(name + ": feedback-data-type unknown: " + text, kSourceUnit, __LINE__);
}

void WithFeedback::AddAttributesToMap(AttributesMap& map)
{
    using W = WithFeedback;
    map.DefReadWrite<W, bool>("feedback-hide-main-param", &W::hideMainParam, false)
        .DefReadWrite<W, juce::Colour>("feedback-color", &W::feedbackColour, juce::Colour(0xffff0000u))
        .DefReadWrite<W, bool>("feedback-reverse", &W::feedbackReverse, false)
        .DefReadWrite<W, bool>("feedback-display-span", &W::displaySpan, false)
        .DefReadWrite<W, std::uint64_t>("feedback-history-size", &W::historySize, 0u)
        .DefReadWrite<W, unsigned>("feedback-smooth-window", &W::smoothWindow, 0u)
        .DefReadWrite<W, FeedbackDataType>("feedback-data-type", &W::dataType, Float);
    map.DefineOrGet("feedback-data-type").parser =
        AttributesMap::WrapParser([](const std::string& text, const std::string& element)
                                  { return static_cast<int>(ParseDataType(text, element)); });
    map.DefReadWrite<W, std::uint64_t>("feedback-data-offset", &W::dataOffset, 0u)
        .DefReadWrite<W, std::uint64_t>("feedback-data-size", &W::dataSize, 0u)
        .DefReadWrite<W, bool>("feedback-over-modulation", &W::overModulation, false)
        .DefReadWrite<W, bool>("use-assign-param-as-data", &W::useAssignParamAsData, false)
        .DefReadWrite<W, bool>("hide-slider-if-not-assigned", &W::hideSliderIfNotAssigned, false);
}

void WithFeedback::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                 const SParameterAttribute& parameters)
{
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    const auto boolean = [&](const char* attribute, bool current)
    { return XMLUtils::GetBoolAttribute(attribute, node, style, current, constants); };
    const auto unsignedNumber = [&](const char* attribute, std::uint64_t current)
    { return XMLUtils::GetEvaluatedAttribute<std::uint64_t>(attribute, node, style, current, constants); };
    if (const auto* colour = XMLUtils::GetAttribute("feedback-color", node, style))
        feedbackColour = CvColour::GetColourFromAttribute(colour, shared);
    overModulation = boolean("feedback-over-modulation", overModulation);
    feedbackReverse = boolean("feedback-reverse", feedbackReverse);
    hideMainParam = boolean("feedback-hide-main-param", hideMainParam);
    displaySpan = boolean("feedback-display-span", displaySpan);
    smoothSpan = boolean("feedback-smooth-span", smoothSpan);
    smoothWindow = static_cast<unsigned>(unsignedNumber("feedback-smooth-window", smoothWindow));
    const std::string type =
        XMLUtils::GetResolvedAttribute(shared, "feedback-data-type", node, style).value_or("float");
    const std::uint64_t offset = unsignedNumber("feedback-data-offset", 0);
    const std::uint64_t size = unsignedNumber("feedback-data-size", 0);
    useAssignParamAsData = boolean("use-assign-param-as-data", useAssignParamAsData);
    hideSliderIfNotAssigned = boolean("hide-slider-if-not-assigned", hideSliderIfNotAssigned);
    const std::uint64_t history = unsignedNumber("feedback-history-size", 0);

    feedbackParamIdx = FindParamTitle(parameters, "feedback");
    assignedParamIdx = FindParamTitle(parameters, "assigned");
    dataType = ParseDataType(type, name);
    dataOffset = effectiveDataOffset = offset;
    dataSize = size;
    if (dataType == Float && dataSize % 4 != 0)
        throw CException(name + ": feedback-data-size must be a multiple of 4 for float data-type. Got " +
                             std::to_string(dataSize) + " bytes.",
                         kSourceUnit, __LINE__);
    historySize = history;
    if (feedbackParamIdx != -1)
    {
        IParameterController& feedback = slider.ControllerOf(ParamIdAt(feedbackParamIdx));
        if (feedback.IsRawValue())
        {
            const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(0, feedback.GetDataSize()));
            if (n < effectiveDataOffset + dataSize)
                throw CException(name + ": bad data size. Param has size " + std::to_string(n) +
                                     ", feedback-data-offset is " + std::to_string(effectiveDataOffset) +
                                     ", feedback-data-size is " + std::to_string(dataSize) +
                                     "(total: " + std::to_string(effectiveDataOffset + dataSize) + ").",
                                 kSourceUnit, __LINE__);
            if (historySize == 0)
                historySize = n - effectiveDataOffset;
            if (dataSize == 0)
                dataSize = n - effectiveDataOffset;
        }
    }
    stats.min = stats.max = stats.mean = -1.0f;

    slider.RegisterSlot<void(int)>("ShowHideFeedback", e_void_int,
                                   [this](int on)
                                   {
                                       SetAssigned(on > 0);
                                       GetSlider().RepaintPaintingBounds();
                                   });
    slider.RegisterSlot<void(int)>("HideShowFeedback", e_void_int,
                                   [this](int off)
                                   {
                                       SetAssigned(off <= 0);
                                       GetSlider().RepaintPaintingBounds();
                                   });
    slider.RegisterSlot<void(const std::string&)>("SetFeedbackColor", e_void_string,
                                                  [this](const std::string& text)
                                                  {
                                                      const juce::Colour parsed =
                                                          ISlider::ColourFromHexText(text);
                                                      if (parsed == kNoOverlay || parsed == feedbackColour)
                                                          return;
                                                      feedbackColour = parsed;
                                                      GetSlider().RepaintPaintingBounds();
                                                  });
}

void WithFeedback::SetAssigned(bool on)
{
    if (on == assigned)
        return;
    assigned = on;
    if (!on && historySize != 0)
    {
        history.clear();
        stats.min = stats.max = stats.mean = -1.0f;
    }
    ISlider& slider = GetSlider();
    if (hideMainParam)
        slider.viewDisplayState = assigned ? 2 : 0;
    slider.RepaintPaintingBounds();
}

std::pair<const std::uint8_t*, std::size_t> WithFeedback::RawBlock()
{
    IParameterController& feedback = GetSlider().ControllerOf(ParamIdAt(feedbackParamIdx));
    const std::uint8_t* raw = feedback.GetRawValue();
    const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(0, feedback.GetDataSize()));
    if (raw == nullptr)
        return {nullptr, 0};
    if (effectiveDataOffset + dataSize > n)
        return {raw, static_cast<std::size_t>(n)};
    return {raw + effectiveDataOffset, static_cast<std::size_t>(dataSize)};
}

void WithFeedback::ComputeStats()
{
    Stats next;
    const std::size_t c = history.size();
    next.min = 1.0f;
    next.max = 0.0f;
    std::size_t minIndex = 0, maxIndex = 0;
    for (std::size_t k = c; k-- > 0;)
    {
        if (history[k] < next.min)
        {
            next.min = history[k];
            minIndex = k;
        }
        if (history[k] > next.max)
        {
            next.max = history[k];
            maxIndex = k;
        }
    }
    const auto size = static_cast<float>(historySize);
    next.minPos = (static_cast<float>(minIndex) + size - static_cast<float>(c) + 1.0f) / size;
    next.maxPos = (static_cast<float>(maxIndex) + size - static_cast<float>(c) + 1.0f) / size;
    const std::size_t window = smoothWindow != 0 && c >= smoothWindow ? smoothWindow : c;
    float sum = 0.0f;
    for (std::size_t k = c - window; k < c; ++k)
        sum += history[k];
    next.mean = window == 0 ? 0.0f : sum / static_cast<float>(window);
    if (feedbackReverse)
    {
        next.min = 1.0f - next.min;
        next.max = 1.0f - next.max;
        next.mean = 1.0f - next.mean;
    }
    if (next == stats)
        return;
    const Stats old = stats;
    stats = next;
    GetSlider().RepaintArea2(juce::Range<float>::between(old.min, old.max),
                             juce::Range<float>::between(next.min, next.max));
}

void WithFeedback::ParamChanged(std::uint32_t paramId)
{
    if (paramId == ISlider::kNoParam)
        return;
    ISlider& slider = GetSlider();
    if (feedbackParamIdx != -1 && paramId == ParamIdAt(feedbackParamIdx))
    {
        IParameterController& feedback = slider.ControllerOf(paramId);
        if (historySize == 0)
        {
            float v = SliderPosition(paramId);
            if (feedbackReverse)
                v = 1.0f - v;
            if (v != stats.mean)
            {
                slider.RepaintArea(stats.mean, v);
                stats.mean = v;
            }
        }
        else if (assigned)
        {
            if (feedback.IsRawValue())
            {
                const auto [data, length] = RawBlock();
                const std::size_t count = dataType == Byte ? length : length / 4;
                // One update never holds more than the history: only its newest samples count.
                const std::size_t kept = std::min<std::size_t>(count, historySize);
                const std::size_t drop =
                    history.size() + kept > historySize ? history.size() + kept - historySize : 0;
                history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(drop));
                for (std::size_t k = count - kept; k < count; ++k)
                    history.push_back(SampleAt(data, k, dataType));
            }
            else
            {
                if (history.size() >= historySize)
                    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(
                                                                         history.size() - historySize + 1));
                history.push_back(SliderPosition(paramId));
            }
            ComputeStats();
        }
    }
    if (assignedParamIdx != -1 && paramId == ParamIdAt(assignedParamIdx))
    {
        bool on = false;
        if (useAssignParamAsData)
        {
            IParameterController& controller = slider.ControllerOf(paramId);
            const std::uint8_t* raw = controller.GetRawValue();
            on = raw != nullptr && destIndex >= 0 && destIndex < controller.GetDataSize() &&
                 raw[destIndex] != 0;
        }
        else
            on = SliderPosition(paramId) > 0.5f;
        if (on != assigned)
        {
            assigned = on;
            if (!on && historySize != 0)
            {
                history.clear();
                stats.min = stats.max = stats.mean = -1.0f;
            }
            if (hideMainParam)
                slider.viewDisplayState = assigned ? 2 : 0;
            slider.RepaintPaintingBounds();
        }
        if (hideSliderIfNotAssigned)
        {
            if (assigned && !slider.isVisible())
                slider.Show();
            else if (!assigned && slider.isVisible())
                slider.Hide();
        }
    }
}

void WithFeedback::PaintAt(juce::Graphics& g, float v, float origin)
{
    ISlider& slider = GetSlider();
    if (displaySpan)
        slider.PaintValueHook(g, feedbackColour, kNoOverlay, false, origin, v - origin);
    else
        slider.PaintMarkerHook(g, feedbackColour, kNoOverlay, ParamIdAt(feedbackParamIdx), v);
}

void WithFeedback::Paint(juce::Graphics& g)
{
    if (feedbackParamIdx == -1 || !assigned)
        return;
    ISlider& slider = GetSlider();
    const std::uint32_t feedback = ParamIdAt(feedbackParamIdx);
    const float origin = slider.IsBipolar() ? 0.5f : 0.0f;
    if (!slider.isEnabled())
    {
        PaintAt(g, SliderPosition(ShownId()), origin);
        return;
    }
    if (historySize == 0)
    {
        const float v = SliderPosition(feedback);
        PaintAt(g, feedbackReverse ? 1.0f - v : v, origin);
        return;
    }
    if (stats.mean != -1.0f)
    {
        const ISlider::Region region{stats.min, stats.max, stats.mean, stats.minPos, stats.maxPos};
        if (!displaySpan)
        {
            slider.PaintRegionHook(g, region, feedbackColour, kNoOverlay, feedback);
            return;
        }
        if (smoothSpan && stats.mean < stats.max)
        {
            ISlider::Region fromOrigin = region;
            fromOrigin.from = origin;
            slider.PaintRegionHook(g, fromOrigin, feedbackColour, kNoOverlay, feedback);
        }
        slider.PaintValueHook(g, feedbackColour, kNoOverlay, false, origin, stats.mean - origin);
        return;
    }
    if (!slider.ControllerOf(feedback).IsRawValue())
        return;
    const auto [data, length] = RawBlock();
    if (data == nullptr || length == 0)
        return;
    float v = 0.0f;
    if (dataType == Byte)
        v = SampleAt(data, length - 1, Byte);
    else if (length >= 4)
        v = SampleAt(data, length / 4 - 1, Float);
    else
        return;
    PaintAt(g, feedbackReverse ? 1.0f - v : v, origin);
}

} // namespace Corvane::JuceCorvaneLib
