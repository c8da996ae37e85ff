#include "jucecorvanelib/src/widgets/sliders/features/WithMagnetism.h"

#include "basictools/CException.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithMagnetism";
constexpr float kMaxFloat = std::numeric_limits<float>::max();

std::vector<const xml_tools::Node*> ChildrenNamed(const xml_tools::Node* parent, SShared& shared,
                                                  const char* tag)
{
    std::vector<const xml_tools::Node*> children;
    if (parent != nullptr)
        ExpandControlNodes(
            parent, shared, tag, std::char_traits<char>::length(tag),
            [&children](xml_tools::Node* child) { children.push_back(child); }, 0);
    return children;
}

bool Has(const xml_tools::Node* node, const char* name)
{
    return node->first_attribute(name) != nullptr;
}

} // namespace

float WithMagnetism::ToNormalised(float mapped)
{
    return ISlider::UnmapValue(GetSlider().ControllerOf(ISlider::kNoParam).GetMapping(), mapped);
}

void WithMagnetism::ReadZones(const std::vector<const xml_tools::Node*>& nodes, SShared& shared)
{
    const std::string prefix = "(" + componentName + ") WithMagnetism: ";
    float previousDragEnd = 0.0f;
    float previousValueEnd = 0.0f;
    for (const xml_tools::Node* node : nodes)
    {
        const auto number = [&](const char* name, float fallback)
        {
            return XMLUtils::GetEvaluatedAttribute<float>(name, node, nullptr, fallback,
                                                          shared.numericConstants, kMaxFloat);
        };
        Zone zone;
        bool single = false;
        if (Has(node, "val") || Has(node, "mapped-val"))
        {
            single = true;
            zone.valueStart = zone.valueEnd =
                Has(node, "val") ? number("val", 0.0f) : ToNormalised(number("mapped-val", 0.0f));
        }
        else if (Has(node, "val-to") || Has(node, "val-from"))
        {
            zone.valueStart = number("val-from", previousValueEnd);
            zone.valueEnd = number("val-to", zone.valueStart);
        }
        else if (Has(node, "mapped-val-to") || Has(node, "mapped-val-from"))
        {
            zone.valueStart = Has(node, "mapped-val-from") ? ToNormalised(number("mapped-val-from", 0.0f))
                                                           : previousValueEnd;
            zone.valueEnd =
                Has(node, "mapped-val-to") ? ToNormalised(number("mapped-val-to", 0.0f)) : zone.valueStart;
        }
        else
            zone.valueStart = zone.valueEnd = previousValueEnd;

        if (Has(node, "size"))
        {
            zone.dragStart = previousDragEnd;
            zone.dragEnd = zone.dragStart + number("size", 0.0f);
        }
        else if (Has(node, "to"))
        {
            zone.dragEnd = number("to", 0.0f);
            zone.dragStart = number("from", previousDragEnd);
        }
        else
        {
            if (single)
                throw CException(prefix +
                                     "zones with val or mapped-val must have a size or from/to attributes",
                                 kSourceUnit, __LINE__);
            zone.dragStart = previousDragEnd;
            zone.dragEnd = zone.dragStart + (zone.valueEnd - zone.valueStart);
        }
        if (zone.IsPunctual() && zone.IsRange())
            throw CException(prefix + "punctual zone can't have a val-from and a val-to", kSourceUnit,
                             __LINE__);
        if (zone.dragStart > zone.dragEnd)
            throw CException(prefix + "zone attribute 'to' must be greater than attribute 'from'.",
                             kSourceUnit, __LINE__);
        zone.skipAtDragStart =
            XMLUtils::GetBoolAttribute("skip-at-drag-start", node, nullptr, false, shared.numericConstants);
        if (zone.skipAtDragStart && zone.IsRange())
            throw CException(prefix + "skip-at-drag-start is only for zones with a single 'val'.",
                             kSourceUnit, __LINE__);
        if (const auto* tooltip = node->first_attribute("tooltip"))
            zone.tooltip = ResolveConstantsAndTranslate(shared, {tooltip->value(), tooltip->value_size()});
        previousDragEnd = zone.dragEnd;
        previousValueEnd = zone.valueEnd;
        zones.push_back(std::move(zone));
    }
}

void WithMagnetism::ReadMagnets(const std::vector<const xml_tools::Node*>& nodes, SShared& shared,
                                std::vector<Magnet>& magnets)
{
    for (const xml_tools::Node* node : nodes)
    {
        const bool normalised = Has(node, "norm-values");
        if (normalised == Has(node, "mapped-values"))
            throw CException("(" + componentName +
                                 ") magnet-values: needs either norm-values or mapped-values attribute.",
                             kSourceUnit, __LINE__);
        Magnet magnet;
        magnet.deadZone = XMLUtils::GetEvaluatedAttribute<float>("dead-zone-size", node, nullptr, 0.1f,
                                                                 shared.numericConstants, kMaxFloat);
        if (const auto* tooltip = node->first_attribute("tooltip"))
            magnet.tooltip = ResolveConstantsAndTranslate(shared, {tooltip->value(), tooltip->value_size()});
        magnet.useTooltipAfter =
            XMLUtils::GetBoolAttribute("use-tooltip-after", node, nullptr, false, shared.numericConstants);
        const auto* list = node->first_attribute(normalised ? "norm-values" : "mapped-values");
        const std::string text(list->value(), list->value_size());
        std::size_t start = 0;
        while (start <= text.size())
        {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string item = text.substr(start, comma - start);
            start = comma + 1;
            if (item.find_first_not_of(" \t") == std::string::npos)
                continue;
            const auto value = static_cast<float>(XMLUtils::EvaluateWithConstants(shared, item));
            magnet.value = normalised ? value : ToNormalised(value);
            magnets.push_back(magnet);
        }
    }
}

void WithMagnetism::ZonesFromMagnets(std::vector<Magnet> magnets)
{
    std::stable_sort(magnets.begin(), magnets.end(),
                     [](const Magnet& a, const Magnet& b) { return a.value < b.value; });
    if (!magnets.empty())
        magnets.back().useTooltipAfter = true;
    float e = 0.0f;
    float d = 0.0f;
    std::string carried;
    bool carrying = false;
    for (const Magnet& magnet : magnets)
    {
        const float f = magnet.value;
        if (f == e || f == 1.0f)
            continue;
        zones.push_back({d, d + (f - e), e, f, false, carrying ? carried : magnet.tooltip});
        const float magnetStart = d + (f - e);
        zones.push_back({magnetStart, magnetStart + magnet.deadZone, f, f, true, magnet.tooltip});
        e = f;
        d = magnetStart + magnet.deadZone;
        carrying = magnet.useTooltipAfter;
        carried = carrying ? magnet.tooltip : std::string();
    }
    if (e < 1.0f)
        zones.push_back({d, d + (1.0f - e), e, 1.0f, false,
                         carrying ? carried : (!magnets.empty() ? magnets.back().tooltip : std::string())});
}

void WithMagnetism::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                  const SParameterAttribute&)
{
    componentName = name;
    zones.clear();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const std::string exclusive = "(" + name + ") WithMagnetism: <zone> and <magnet-values> are exclusive.";
    const auto nodeMagnets = ChildrenNamed(node, shared, "magnet-values");
    const auto nodeZones = ChildrenNamed(node, shared, "zone");
    const auto styleMagnets = ChildrenNamed(style, shared, "magnet-values");
    const auto styleZones = ChildrenNamed(style, shared, "zone");
    std::vector<Magnet> magnets;
    if (!nodeMagnets.empty())
    {
        if (!nodeZones.empty())
            throw CException(exclusive, kSourceUnit, __LINE__);
        ReadMagnets(nodeMagnets, shared, magnets);
        ZonesFromMagnets(std::move(magnets));
    }
    else if (!styleMagnets.empty() && nodeZones.empty())
    {
        if (!styleZones.empty())
            throw CException(exclusive, kSourceUnit, __LINE__);
        ReadMagnets(styleMagnets, shared, magnets);
        ZonesFromMagnets(std::move(magnets));
    }
    else
    {
        std::vector<const xml_tools::Node*> all = nodeZones;
        all.insert(all.end(), styleZones.begin(), styleZones.end());
        ReadZones(all, shared);
    }
    std::stable_sort(zones.begin(), zones.end(),
                     [](const Zone& a, const Zone& b) {
                         return a.dragStart != b.dragStart ? a.dragStart < b.dragStart
                                                           : a.dragEnd < b.dragEnd;
                     });
    if (zones.empty())
        throw CException("(" + name + ") WithMagnetism: need at least one <zone>.", kSourceUnit, __LINE__);
    const float normalize = XMLUtils::GetEvaluatedAttribute<float>("normalize-drag", node, style, 0.0f,
                                                                   shared.numericConstants, kMaxFloat);
    // A drag axis of length 0 (one punctual zone) cannot be stretched: it stays as it is.
    const float length = zones.back().dragEnd;
    if (normalize != 0.0f && length != 0.0f)
    {
        const float factor = normalize / length;
        for (Zone& zone : zones)
        {
            zone.dragStart *= factor;
            zone.dragEnd *= factor;
        }
    }
    GetSlider().sliderTooltip =
        std::none_of(zones.begin(), zones.end(), [](const Zone& zone) { return !zone.tooltip.empty(); });
}

const WithMagnetism::Zone* WithMagnetism::ZoneOfValue(float v) const
{
    for (const Zone& zone : zones)
    {
        if (v == zone.valueStart || (zone.valueStart < v && v < zone.valueEnd))
            return &zone;
    }
    const Zone* remembered = nullptr;
    for (const Zone& zone : zones)
    {
        if (zone.valueStart < v)
        {
            remembered = &zone;
            continue;
        }
        if (remembered == nullptr || std::fabs(zone.valueStart - v) < std::fabs(v - remembered->valueEnd))
            return &zone;
    }
    return remembered;
}

const WithMagnetism::Zone* WithMagnetism::ZoneOfDrag(float p) const
{
    for (const Zone& zone : zones)
    {
        if (p == zone.dragStart || (zone.dragStart < p && p < zone.dragEnd))
            return &zone;
    }
    return nullptr;
}

bool WithMagnetism::HandleMouseEvent(int kind, const juce::MouseEvent&, std::uint32_t* paramId)
{
    const std::uint32_t shown = ShownId();
    if (*paramId != shown)
    {
        pressValue = -1.0f;
        return false;
    }
    const float v = SliderPosition(shown);
    if (kind == ISlider::kMouseDown)
    {
        pressValue = v;
        dragStartPending = true;
        justLeftStart = false;
    }
    else if (kind == ISlider::kMouseDrag)
    {
        const bool was = dragStartPending;
        dragStartPending = was && v == pressValue;
        justLeftStart = was && v != pressValue;
    }
    return false;
}

ISlider::DraggedValue WithMagnetism::AdjustDraggedValue(std::uint32_t paramId, float s, float delta)
{
    if (paramId != ShownId())
        return {kNoValue, false};
    float p = s + delta;
    const Zone* start = zones.empty() ? nullptr : ZoneOfValue(s);
    if (start != nullptr)
    {
        const Zone& z = *start;
        if (z.IsRange() && !z.IsPunctual())
            p = z.dragStart + (z.dragEnd - z.dragStart) * (s - z.valueStart) / (z.valueEnd - z.valueStart);
        else if (!z.IsPunctual())
        {
            if ((dragStartPending || justLeftStart) && z.skipAtDragStart)
                p = delta > 0.0f ? z.dragEnd : z.dragStart;
            else
                p = (z.dragStart + z.dragEnd) / 2.0f;
        }
        else
            p = z.dragStart;
        p += delta;
    }
    const float length = zones.empty() ? 0.0f : zones.back().dragEnd;
    // A drag axis of length 0 has nothing to wrap around.
    if (GetSlider().valueWrap && length > 0.0f)
    {
        p = std::fmod(p, length);
        if (p < 0.0f)
            p += length;
    }
    float value = p;
    if (const Zone* found = ZoneOfDrag(p))
    {
        if (!found->IsPunctual() && found->IsRange())
            value = found->valueStart + (found->valueEnd - found->valueStart) * (p - found->dragStart) /
                                            (found->dragEnd - found->dragStart);
        else
            value = found->valueStart;
    }
    return {value, start != nullptr && start->skipAtDragStart && justLeftStart};
}

bool WithMagnetism::HandleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel,
                                     std::uint32_t*)
{
    if (wheel.isInertial)
        return false;
    float step = e.mods.getRawFlags() == juce::ModifierKeys::shiftModifier ? wheel.deltaX : wheel.deltaY;
    if (step == 0.0f || zones.empty())
        return false;
    if (wheel.isReversed)
        step = -step;
    const bool up = step > 0.0f;
    ISlider& slider = GetSlider();
    const std::uint32_t current = slider.CurrentParamId();
    const float v = SliderPosition(current);
    const Zone* z = ZoneOfValue(v);
    if (z == nullptr || z->IsPunctual())
        return false;
    if (z->IsRange() && !(up && v == z->valueEnd) && !(!up && v == z->valueStart))
        return false;
    const Zone* next = nullptr;
    float best = kMaxFloat;
    for (const Zone& other : zones)
    {
        if (&other == z)
            continue;
        const float gap = up ? other.dragStart - z->dragEnd : z->dragStart - other.dragEnd;
        if (gap >= 0.0f && gap < best)
        {
            best = gap;
            next = &other;
        }
    }
    if (next != nullptr)
    {
        const float target = up ? next->valueStart : next->valueEnd;
        if (up ? v < target : v > target)
            slider.SetValueNormalized(current, slider.hasCustomMapping ? &slider.mapping : nullptr, false,
                                      target);
    }
    return true;
}

std::string WithMagnetism::GetValueText(float v)
{
    const Zone* zone = zones.empty() ? nullptr : ZoneOfValue(v);
    if (zone == nullptr || zone->tooltip.empty())
        return {};
    ISlider& slider = GetSlider();
    IParameterController& controller = slider.ControllerOf(ISlider::kNoParam);
    float mval = 0.0f;
    const int count = controller.GetDiscreteValueCount();
    if (controller.IsDiscrete() && count >= 1)
        mval = static_cast<float>(std::max(
                   0, std::min(count - 1, static_cast<int>(std::floor(static_cast<float>(count) * v))))) +
               static_cast<float>(slider.discreteValueOffset);
    else
        mval = ISlider::MapValue(slider.MappingOf(ISlider::kNoParam), v);
    XMLUtils::NumericConstants variables;
    variables["nval"] = v;
    variables["zval"] = zone->IsRange() ? (v - zone->valueStart) / (zone->valueEnd - zone->valueStart) : 1.0f;
    variables["mval"] = mval;
    std::string text = zone->tooltip;
    std::size_t from = 0;
    try
    {
        while (true)
        {
            const std::size_t open = text.find('{', from);
            if (open == std::string::npos)
                break;
            const std::size_t close = text.find('}', open);
            if (close == std::string::npos)
                break;
            const std::size_t colon = text.find(':', open);
            int decimals = -1;
            std::size_t exprEnd = close;
            if (colon != std::string::npos && colon < close)
            {
                exprEnd = colon;
                // A count that does not start with digits chooses the count by magnitude.
                const std::string count = text.substr(colon + 1, close - colon - 1);
                if (!count.empty() && std::isdigit(static_cast<unsigned char>(count[0])) != 0)
                    decimals = std::atoi(count.c_str());
            }
            const double result = XMLUtils::Evaluate(text.substr(open + 1, exprEnd - open - 1), &variables);
            const std::string inserted = stlutils::float_to_string(static_cast<float>(result), decimals);
            text.replace(open, close - open + 1, inserted);
            from = open + inserted.size();
        }
    }
    catch (const std::exception&)
    {
        WriteLog("gui", ELogLevel::Error, componentName, "Failed to evaluate expression ", zone->tooltip);
        return {};
    }
    return text;
}

void WithMagnetism::FillTooltipInfo(std::vector<TooltipRecord>& records)
{
    ISlider& slider = GetSlider();
    const std::string text = GetValueText(SliderPosition(ISlider::kNoParam));
    if (text.empty())
        return;
    TooltipRecord record;
    record.paramId = static_cast<int>(ShownId());
    if (!records.empty())
    {
        record.name = records.front().name;
        record.colour = records.front().colour;
    }
    else
        record.name = slider.GetTooltipParamName(ShownId());
    record.text = text;
    records.push_back(std::move(record));
}

} // namespace Corvane::JuceCorvaneLib
