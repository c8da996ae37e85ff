#include "jucecorvanelib/src/widgets/IVuMeter.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/ShownInTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

constexpr std::array<const char*, 2> kMappingNames{"ppm", "param"};

// Lower bounds of the bands of the law (exclusive), in amplitude: -70, -60, -50, -40, -30, -20 dB.
constexpr float kMinus70 = 0.00031622776f;
constexpr float kMinus60 = 0.001f;
constexpr float kMinus50 = 0.0031622776f;
constexpr float kMinus40 = 0.01f;
constexpr float kMinus30 = 0.031622775f;
constexpr float kMinus20 = 0.1f;

} // namespace

IVuMeter::IVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   int paramId)
    : SmartComponent(name), IViewControlled(generator, {static_cast<std::uint32_t>(paramId)}, this)
{
}

IVuMeter::~IVuMeter()
{
    stopTimer();
}

int IVuMeter::GetParamFromAttributes(const xml_tools::Node& node, const std::string& name,
                                     DeclarativeUI::SShared& shared)
{
    return ParseParametersAttributes(&node, name, shared, "param", 5).paramId;
}

void IVuMeter::SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    const auto number = [&](const char* attribute)
    { return XMLUtils::GetOptionalEvaluatedAttribute<float>(attribute, &node, style, constants); };
    const auto frames = [](float ms) { return static_cast<int>(ms * 0.025f); };

    vertical = !XMLUtils::GetBoolAttribute("horizontal", &node, style, !vertical, constants);
    releaseFrames = frames(number("release-time").value_or(400.0f));
    peakReleaseFrames = frames(number("peak-release-time").value_or(static_cast<float>(releaseFrames * 40)));
    peakHoldFrames = frames(number("peak-hold-time").value_or(400.0f));
    if (const auto size = number("peak-cursor-size"))
        peakCursorSize = static_cast<int>(*size);
    infinitePeak = XMLUtils::GetBoolAttribute("infinite-peak", &node, style, infinitePeak, constants);
    peakColour = CvColour::GetOptionalColourAttribute("peak-color", &node, style, shared);
    showPeak = peakHoldFrames > 0 && peakCursorSize > 0;
    invert = XMLUtils::GetBoolAttribute("invert", &node, style, invert, constants);

    std::string mapping = "ppm";
    if (const xml_tools::Attribute* attribute = XMLUtils::GetAttribute("vu-mapping", &node, style))
        mapping = DeclarativeUI::ResolveConstantsAndTranslate(
            shared, std::string_view(attribute->value(), attribute->value_size()));
    const auto found = std::find(kMappingNames.begin(), kMappingNames.end(), mapping);
    if (found == kMappingNames.end())
        throw CException(std::string("vu-mapping") + "argument for component " + GetTitle() +
                             "is not a valid vu-meter mapping.",
                         SL_SOURCE_FILE, __LINE__);
    mappingKind = static_cast<int>(found - kMappingNames.begin());
}

float IVuMeter::AmplitudeToPosition(float v)
{
    // NaN fails every comparison below: it is caught here so that it never reaches a drawing.
    if (!(v > kMinus70))
        return 0.0f;
    const float l = std::log10(v);
    if (v <= kMinus60)
        return 0.1f * l + 0.35f;
    if (v <= kMinus50)
        return 0.05f * l + 0.2f;
    if (v <= kMinus40)
        return 0.15f * l + 0.45f;
    if (v <= kMinus30)
        return 0.3f * l + 0.75f;
    if (v <= kMinus20)
        return 0.4f * l + 0.9f;
    return 0.5f * l + 1.0f;
}

float IVuMeter::DbToPosition(float db)
{
    if (mappingKind == 0)
    {
        const float a = std::pow(2.0f, 0.1660964f * db);
        if (!(a > kMinus70))
            return 0.0f;
        if (a <= kMinus60)
            return db * 0.005f + 0.35f;
        if (a <= kMinus50)
            return db * 0.0025f + 0.2f;
        if (a <= kMinus40)
            return db * 0.0075f + 0.45f;
        if (a <= kMinus30)
            return db * 0.015f + 0.75f;
        if (a <= kMinus20)
            return db * 0.02f + 0.9f;
        return db * 0.025f + 1.0f;
    }
    const MappingTools::PotardMappingHolder& mapping = GetParameterController(kDefaultParam).GetMapping();
    float x = db;
    if (!mapping.hasOwnRange)
    {
        const float low = std::min(mapping.minimum, mapping.maximum);
        const float high = std::max(mapping.minimum, mapping.maximum);
        x = std::clamp(db, low, high);
        x = mapping.maximum == mapping.minimum ? 0.0f
                                               : (x - mapping.minimum) / (mapping.maximum - mapping.minimum);
    }
    float position = mapping.current->Unmap(x);
    if (mapping.inverted)
        position = 1.0f - position;
    return std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
}

void IVuMeter::UpdateViewFromModel(std::uint32_t)
{
    const float value = GetParameterController(kDefaultParam).GetValue();
    targetLevel = mappingKind == 0 ? AmplitudeToPosition(value) : value;
    if (getTimerInterval() == 0)
        UpdateDisplayedLevel();
}

void IVuMeter::timerCallback()
{
    UpdateDisplayedLevel();
}

void IVuMeter::RepaintMeter()
{
    repaint(GetPaintingBounds() - getPosition());
}

void IVuMeter::UpdateDisplayedLevel()
{
    const bool showing = ShownInTree(*this);
    const float oldLevel = displayedLevel;
    float level = targetLevel;
    if (releaseFrames > 0 && oldLevel > targetLevel)
    {
        const float c = oldLevel - 1.0f / static_cast<float>(releaseFrames);
        level = c < targetLevel ? targetLevel : std::min(c, 1.0f);
    }
    displayedLevel = level;
    const bool levelShows = showing && NeedsRepaint(false, oldLevel, level);
    OnLevelChanged();
    EmitParameterValueChanged(static_cast<double>(level));
    if (levelShows)
        RepaintMeter();

    if (!showPeak)
        return;
    const float oldPeak = peakLevel;
    float peak = oldPeak;
    if (oldPeak > targetLevel)
    {
        if (infinitePeak)
        {
        }
        else if (peakHoldCountdown > 0)
            --peakHoldCountdown;
        else if (peakReleaseFrames > 0)
        {
            const float c = oldPeak - 1.0f / static_cast<float>(peakReleaseFrames);
            peak = c < targetLevel ? targetLevel : std::min(c, 1.0f);
        }
        else
            peak = targetLevel;
    }
    else
    {
        peak = targetLevel;
        peakHoldCountdown = peakHoldFrames;
    }
    peakLevel = peak;
    const bool peakShows = showing && NeedsRepaint(true, oldPeak, peak);
    OnPeakChanged();
    if (peakShows)
        RepaintMeter();
}

void IVuMeter::UpdateAfterChildrenLoading()
{
    const float length = static_cast<float>(vertical ? getHeight() : getWidth());
    // A meter not laid out yet has no length: no cursor rather than an infinite ratio.
    peakCursorRatio = length > 0.0f ? static_cast<float>(peakCursorSize) / length : 0.0f;
    if (releaseFrames > 0 || showPeak)
        startTimer(kFrameMs);
}

} // namespace Corvane::JuceCorvaneLib
