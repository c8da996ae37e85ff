#include "jucecorvanelib/src/widgets/sliders/ISliderReading.h"

#include "basictools/CException.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include <cstdlib>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/ISlider";
// Layouts name the command key apart from Ctrl; JUCE folds the two into one flag on this
// platform, so the command key keeps the flag it has where the two differ.
constexpr int kCommandFlag = 8;

std::string Raw(const xml_tools::Attribute* attribute)
{
    return {attribute->value(), attribute->value_size()};
}

} // namespace

ISliderAttribute::DragReleasePos ParseDragReleasePos(const std::string& text, const std::string& context)
{
    if (text == "click")
        return ISliderAttribute::ReleaseAtClick;
    if (text == "middle")
        return ISliderAttribute::ReleaseAtMiddle;
    if (text == "value")
        return ISliderAttribute::ReleaseAtValue;
    if (text == "clip-to-bounds")
        return ISliderAttribute::ReleaseClipToBounds;
    throw CException(context + ": unknown drag-release-pos : '" + text + "'", kSourceUnit, __LINE__);
}

ISliderAttribute::DragReleaseNormPos ParseDragReleaseNormPos(const std::string& text,
                                                             const std::string& context)
{
    if (text == "clip-to-bounds")
        return ISliderAttribute::NormClipToBounds;
    if (text == "middle")
        return ISliderAttribute::NormMiddle;
    throw CException(context + ": unknown drag-release-norm-pos : '" + text + "'", kSourceUnit, __LINE__);
}

int ParseSnapToPrecision(const std::string& text)
{
    if (text == "1" || text == "all")
        return ISliderAttribute::SnapAll;
    if (text == "0" || text == "none")
        return ISliderAttribute::SnapNone;
    if (text == "main")
        return ISliderAttribute::SnapMain;
    if (text == "features")
        return ISliderAttribute::SnapFeatures;
    throw CException("Unknown value for snap-to-precision: " + text, kSourceUnit, __LINE__);
}

int ParseModifierKeys(const std::string& text)
{
    std::vector<std::string> parts;
    stlutils::split(text, parts, "+");
    int flags = 0;
    for (const std::string& part : parts)
    {
        if (part == "shift")
            flags |= juce::ModifierKeys::shiftModifier;
        else if (part == "ctrl")
            flags |= juce::ModifierKeys::ctrlModifier;
        else if (part == "alt")
            flags |= juce::ModifierKeys::altModifier;
        else if (part == "cmd")
            flags |= kCommandFlag;
        else if (part == "left")
            flags |= juce::ModifierKeys::leftButtonModifier;
        else if (part == "right")
            flags |= juce::ModifierKeys::rightButtonModifier;
        else if (part == "middle")
            flags |= juce::ModifierKeys::middleButtonModifier;
        else if (part == "any")
            flags = 0;
        else
            throw CException("unknown mouse modifier '" + part + "'", kSourceUnit, __LINE__);
    }
    return flags;
}

int GetModifierKeysAttribute(const std::string& name, const xml_tools::Node* node,
                             const xml_tools::Node* style, int defaultFlags, SShared& shared)
{
    const auto text = XMLUtils::GetResolvedAttribute(shared, name, node, style);
    if (!text || text->empty())
        return defaultFlags;
    return ParseModifierKeys(*text);
}

void GetSliderAttribute(const xml_tools::Node* node, SShared& shared, ISliderAttribute& s)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    const auto boolean = [&](const char* name, bool current)
    { return XMLUtils::GetBoolAttribute(name, node, style, current, constants); };
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    const std::string element(node->name(), node->name_size());

    s.dragDirection =
        boolean("horizontal", false) ? ISliderAttribute::Horizontal : ISliderAttribute::Vertical;
    s.reverse = boolean("reverse", s.reverse);
    s.fineTune = boolean("fine-tune", s.fineTune);
    s.followMouse = boolean("follow-mouse", s.followMouse);
    s.sensitivity =
        XMLUtils::GetEvaluatedAttribute<float>("sensitivity", node, style, 0.004f, constants, kMaxFloat);
    s.fineSensitivity = XMLUtils::GetEvaluatedAttribute<float>("fine-sensitivity", node, style,
                                                               s.sensitivity * 0.0625f, constants, kMaxFloat);
    s.discreteAutoSensitivity = boolean("discrete-auto-sensitivity", s.discreteAutoSensitivity);
    s.valueWrap = boolean("value-wrap", s.valueWrap);
    s.wheelNbItemsOffset = XMLUtils::GetEvaluatedAttributeNoConstants<int>("wheel-nb-items-offset", node,
                                                                           style, s.wheelNbItemsOffset);
    s.useWheel = boolean("use-wheel", s.useWheel);
    s.discreteWheel = boolean("discrete-wheel", s.discreteWheel);
    if (auto text = XMLUtils::GetResolvedAttribute(shared, "show-standard-tooltip", node, style))
        s.tooltipTemplate = std::move(*text);
    s.unboundedDrag = boolean("unbounded-drag", s.unboundedDrag);
    s.dragReleasePos = ParseDragReleasePos(
        XMLUtils::GetResolvedAttribute(shared, "drag-release-pos", node, style).value_or("click"), element);
    s.dragReleaseNormPos = ParseDragReleaseNormPos(
        XMLUtils::GetResolvedAttribute(shared, "drag-release-norm-pos", node, style).value_or("middle"),
        element);
    s.moveInParent = boolean("move-in-parent", s.moveInParent);
    s.discreteWheelStepMapped = static_cast<float>(XMLUtils::GetDoubleAttribute(
        "discrete-wheel-step-mapped", node, style, constants, s.discreteWheelStepMapped));

    const auto* kind = XMLUtils::GetAttribute("mapping", node, style);
    const auto* minimum = XMLUtils::GetAttribute("mapping-min", node, style);
    const auto* maximum = XMLUtils::GetAttribute("mapping-max", node, style);
    if (kind != nullptr || minimum != nullptr || maximum != nullptr)
    {
        const std::string kindName = kind != nullptr ? Raw(kind) : std::string("linear");
        xml_tools::require_attribute(minimum, kSourceUnit, __LINE__, "mapping-min", "");
        xml_tools::require_attribute(maximum, kSourceUnit, __LINE__, "mapping-max", "");
        s.hasCustomMapping = true;
        const float low = std::strtof(Raw(minimum).c_str(), nullptr);
        const float high = std::strtof(Raw(maximum).c_str(), nullptr);
        s.mapping = MappingTools::PotardMappingUtils::CreateMappingFromName(kindName, -1, low, high);
    }
    const auto* precision = XMLUtils::GetAttribute("mapping-precision", node, style);
    const auto* finePrecision = XMLUtils::GetAttribute("mapping-precision-finetune", node, style);
    s.mappingPrecision = precision != nullptr ? std::atoi(Raw(precision).c_str()) : -1;
    s.mappingPrecisionFinetune = finePrecision != nullptr ? std::atoi(Raw(finePrecision).c_str()) : -1;
    s.hasMappingPrecision = precision != nullptr || finePrecision != nullptr;
    s.snapToPrecision = ParseSnapToPrecision(
        XMLUtils::GetResolvedAttribute(shared, "snap-to-precision", node, style).value_or("1"));
    s.automaticResetMs = XMLUtils::GetEvaluatedAttribute<int>("automatic-reset-ms", node, style,
                                                              s.automaticResetMs, constants, kMaxInt);
    if (const auto* hover = XMLUtils::GetAttribute("hover-animation", node, style))
        s.hoverAnimation =
            XMLUtils::EvaluateWithConstants(shared, {hover->value(), hover->value_size()}) != 0.0;
    s.discreteValueOffset = XMLUtils::GetEvaluatedAttribute<int>("discrete-value-offset", node, style,
                                                                 s.discreteValueOffset, constants, kMaxInt);
    s.sliderTooltip = boolean("slider-tooltip", s.sliderTooltip);
    if (const auto reset = XMLUtils::GetOptionalEvaluatedAttribute<float>("custom-reset-value", node, style,
                                                                          constants, kMaxFloat))
    {
        s.customResetValue = *reset;
        s.hasCustomResetValue = true;
    }
    s.addPositiveSymbolTooltip = boolean("add-positive-symbol-tooltip", s.addPositiveSymbolTooltip);
}

const AttributesMap& ISlider::GetAttributesMap() const
{
    static const AttributesMap map = [base = &SmartComponent::GetAttributesMap()]
    {
        using S = ISlider;
        AttributesMap m("slider", *base);
        m.DefWrapped<S, unsigned>(
            "horizontal", [](const S& s) { return static_cast<unsigned>(s.dragDirection); },
            [](S& s, unsigned value)
            {
                const auto direction = static_cast<DragDirection>(value);
                if (direction != s.dragDirection)
                    s.dragDirection = direction;
            },
            0u);
        m.DefReadWrite<S, bool>("reverse", &S::reverse, false)
            .DefReadWrite<S, int>("mapping-precision-finetune", &S::mappingPrecisionFinetune, -1)
            .DefReadWrite<S, bool>("fine-tune", &S::fineTune, true)
            .DefReadWrite<S, std::string>("show-standard-tooltip", &S::tooltipTemplate, "")
            .DefReadWrite<S, bool>("follow-mouse", &S::followMouse, false)
            .DefReadWrite<S, bool>("unbounded-drag", &S::unboundedDrag, true);
        m.DefWrapped<S, int>(
            "drag-release-pos", [](const S& s) { return static_cast<int>(s.dragReleasePos); },
            [](S& s, int value) { s.dragReleasePos = static_cast<DragReleasePos>(value); }, 0);
        m.DefineOrGet("drag-release-pos").parser =
            AttributesMap::WrapParser([](const std::string& text, const std::string& context)
                                      { return static_cast<int>(ParseDragReleasePos(text, context)); });
        m.DefWrapped<S, int>(
            "drag-release-norm-pos", [](const S& s) { return static_cast<int>(s.dragReleaseNormPos); },
            [](S& s, int value) { s.dragReleaseNormPos = static_cast<DragReleaseNormPos>(value); }, 1);
        m.DefineOrGet("drag-release-norm-pos").parser =
            AttributesMap::WrapParser([](const std::string& text, const std::string& context)
                                      { return static_cast<int>(ParseDragReleaseNormPos(text, context)); });
        m.DefReadWrite<S, bool>("value-wrap", &S::valueWrap, false)
            .DefReadWrite<S, int>("discrete-value-offset", &S::discreteValueOffset, 0)
            .DefReadWrite<S, bool>("use-wheel", &S::useWheel, false)
            .DefReadWrite<S, int>("wheel-nb-items-offset", &S::wheelNbItemsOffset, 1)
            .DefReadWrite<S, bool>("discrete-wheel", &S::discreteWheel, false)
            .DefReadWrite<S, float>("discrete-wheel-step-mapped", &S::discreteWheelStepMapped, 0.1f)
            .DefReadWrite<S, bool>("slider-tooltip", &S::sliderTooltip, true);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib
