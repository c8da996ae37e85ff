#include "jucecorvanelib/src/widgets/sliders/features/WithHighlightedRegion.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithHighlightedRegion";
constexpr int kSecondaryModifiers = 0x23;
constexpr float kMinimumSpan = 0.05f;

} // namespace

struct WithHighlightedRegion::Signal
{
    boost::signals2::signal<void(int)> signal;
};

WithHighlightedRegion::WithHighlightedRegion() : hasHighlightSignal(std::make_unique<Signal>()) {}

WithHighlightedRegion::~WithHighlightedRegion() = default;

void WithHighlightedRegion::AddAttributesToMap(AttributesMap& map)
{
    using W = WithHighlightedRegion;
    map.DefReadWrite<W, juce::Colour>("highlight-color", &W::highlightColour, juce::Colour(0xFFFFFF00u))
        .DefReadWrite<W, bool>("highlight-edit-range", &W::highlightEditRange, true)
        .DefReadWrite<W, bool>("highlight-display-extremities", &W::displayExtremities, true);
}

void WithHighlightedRegion::SetAttributes(const xml_tools::Node* node, const std::string& name,
                                          SShared& shared, const SParameterAttribute& parameters)
{
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    if (const auto* colour = XMLUtils::GetAttribute("highlight-color", node, style))
        highlightColour = CvColour::GetColourFromAttribute(colour, shared);
    highlightEditRange =
        XMLUtils::GetBoolAttribute("highlight-edit-range", node, style, true, shared.numericConstants);
    displayExtremities = XMLUtils::GetBoolAttribute("highlight-display-extremities", node, style, true,
                                                    shared.numericConstants);
    regionIndex = FindParamTitle(parameters, "highlighted-region");
    if (regionIndex == -1)
        throw CException("WithHighlightedRegion: Can't find highlighted-region parameter for component " +
                             name,
                         kSourceUnit, __LINE__);
    IParameterController& region = slider.ControllerOf(ParamIdAt(regionIndex));
    if (!region.IsRawValue() || region.GetDataSize() != 8)
        throw CException(
            "WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value "
            "& max value)" +
                name,
            kSourceUnit, __LINE__);
    highlightOnIndex = FindParamTitle(parameters, "highlight-on");
    highlightEditIndex = FindParamTitle(parameters, "highlight-edit");
    highlightHoverIndex = FindParamTitle(parameters, "highlight-hover");
    slider.RegisterSignal("HasHighlight", e_void_int, &hasHighlightSignal->signal);
    slider.RegisterSlot<void()>("RemoveHighlight", e_void_void, [this] { RemoveHighlight(); });
    std::tie(regionStart, regionEnd) = ReadRegion();
}

bool WithHighlightedRegion::SwitchOn(int index)
{
    return index != -1 && SliderPosition(ParamIdAt(index)) > 0.5f;
}

bool WithHighlightedRegion::IsShown()
{
    return highlightOnIndex == -1 || SwitchOn(highlightOnIndex) || SwitchOn(highlightHoverIndex);
}

bool WithHighlightedRegion::IsHighlightEditable()
{
    return IsShown() && SwitchOn(highlightEditIndex);
}

std::pair<float, float> WithHighlightedRegion::ReadRegion()
{
    IParameterController& controller = GetSlider().ControllerOf(ParamIdAt(regionIndex));
    const std::uint8_t* raw = controller.GetRawValue();
    if (raw == nullptr || controller.GetDataSize() < 8)
        return {-1.0f, -1.0f};
    // The 8 bytes are copied whole: -1.0f and 0.0f hold zero bytes.
    float pair[2];
    std::memcpy(pair, raw, sizeof(pair));
    return {pair[0], pair[1]};
}

void WithHighlightedRegion::StoreRegion(float start, float end)
{
    if (start == regionStart && end == regionEnd)
        return;
    regionStart = start;
    regionEnd = end;
    const float pair[2] = {start, end};
    std::string bytes(sizeof(pair), '\0');
    std::memcpy(bytes.data(), pair, sizeof(pair));
    ISlider& slider = GetSlider();
    slider.ControllerOf(ParamIdAt(regionIndex)).SetStringValue(bytes, true);
    slider.RepaintPaintingBounds();
}

void WithHighlightedRegion::ParamChanged(std::uint32_t paramId)
{
    if (paramId == ISlider::kNoParam)
        return;
    ISlider& slider = GetSlider();
    const std::uint32_t region = ParamIdAt(regionIndex);
    if (paramId == region)
    {
        const auto [storedStart, storedEnd] = ReadRegion();
        if (storedStart != regionStart || storedEnd != regionEnd)
        {
            regionStart = storedStart;
            regionEnd = storedEnd;
            slider.RepaintPaintingBounds();
        }
    }
    else
    {
        const auto matches = [this, paramId](int index)
        { return index != -1 && ParamIdAt(index) == paramId; };
        if (!matches(highlightOnIndex) && !matches(highlightHoverIndex) && !matches(highlightEditIndex))
            return;
        slider.RepaintPaintingBounds();
    }
    const bool hover = highlightHoverIndex != -1 && SliderPosition(ParamIdAt(highlightHoverIndex)) != 0.0f;
    if (!IsHighlightEditable() && !hover)
    {
        if (hasHighlight)
        {
            hasHighlight = false;
            hasHighlightSignal->signal(0);
        }
        return;
    }
    const auto [storedStart, storedEnd] = ReadRegion();
    const bool exists = storedStart != -1.0f || storedEnd != -1.0f;
    if (exists != hasHighlight)
    {
        hasHighlight = exists;
        hasHighlightSignal->signal(exists ? 1 : 0);
    }
}

bool WithHighlightedRegion::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    if (!IsHighlightEditable() || !highlightEditRange || *paramId != ShownId())
        return false;
    const auto [storedStart, storedEnd] = ReadRegion();
    const float s = storedStart;
    const float end = storedEnd;
    if (s == -1.0f && end == -1.0f)
        return false;
    ISlider& slider = GetSlider();
    const std::uint32_t r = ParamIdAt(regionIndex);
    const bool m = (e.mods.getRawFlags() & kSecondaryModifiers) != 0;
    switch (kind)
    {
    case ISlider::kMouseDown:
        slider.StartDrag(e, r, m ? s : end);
        editingStart = m;
        return true;
    case ISlider::kMouseDrag:
    case ISlider::kMouseWheelDrag:
    {
        const bool reanchor = editingStart != m;
        float newStart = s;
        float newEnd = end;
        if (m)
        {
            newStart = slider.MouseDrag(e, r, false, reanchor, s, 0.004f);
            if (newStart > end - kMinimumSpan)
            {
                newEnd = std::min(newStart + kMinimumSpan, 1.0f);
                if (newEnd >= 1.0f)
                    newStart = 1.0f - kMinimumSpan;
            }
        }
        else
        {
            newEnd = slider.MouseDrag(e, r, false, reanchor, end, 0.004f);
            if (s > newEnd - kMinimumSpan)
            {
                newStart = std::max(newEnd - kMinimumSpan, 0.0f);
                if (newStart <= 0.0f)
                    newEnd = kMinimumSpan;
            }
        }
        StoreRegion(newStart, newEnd);
        editingStart = m;
        return true;
    }
    case ISlider::kMouseDoubleClick:
        StoreAroundCurrent(true);
        return true;
    default:
        *paramId = r;
        return false;
    }
}

void WithHighlightedRegion::StoreAroundCurrent(bool clickRule)
{
    const float v = SliderPosition(ISlider::kNoParam);
    const float end = std::min(v + 0.25f, 1.0f);
    float start = v;
    // A double-click moves the start to 0.95 whenever the end is 1; Highlight only above 0.95.
    if (end >= 1.0f && (clickRule || v > 0.95f))
        start = 1.0f - kMinimumSpan;
    StoreRegion(start, end);
}

void WithHighlightedRegion::Paint(juce::Graphics& g)
{
    if (!IsShown() || (regionStart == -1.0f && regionEnd == -1.0f))
        return;
    const int ends = IsHighlightEditable() && displayExtremities ? 1 : 0;
    const int hovered =
        highlightHoverIndex != -1 && SliderPosition(ParamIdAt(highlightHoverIndex)) != 0.0f ? 2 : 0;
    GetSlider().PaintRangeHook(g, highlightColour, juce::Colour(0x00FFFFFFu), ends | hovered, regionStart,
                               regionEnd);
}

int WithHighlightedRegion::GetHighlightParamId()
{
    return static_cast<int>(ParamIdAt(regionIndex));
}

void WithHighlightedRegion::Highlight()
{
    const auto [storedStart, storedEnd] = ReadRegion();
    if (storedStart == -1.0f && storedEnd == -1.0f)
        StoreAroundCurrent(false);
}

void WithHighlightedRegion::RemoveHighlight()
{
    if (regionStart != -1.0f || regionEnd != -1.0f)
        StoreRegion(-1.0f, -1.0f);
}

} // namespace Corvane::JuceCorvaneLib
