#include "jucecorvanelib/src/widgets/VuMeter.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/IVuMeter.h"
#include "jucecorvanelib/src/widgets/ShownInTree.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

VuMeter::VuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 int paramId)
    : SmartComponent(name), IViewControlled(generator, {static_cast<std::uint32_t>(paramId)}, this)
{
}

VuMeter::~VuMeter()
{
    stopTimer();
}

std::unique_ptr<VuMeter> VuMeter::Create(const xml_tools::Node& node, const std::string& name,
                                         DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    const std::string_view nodeName(node.name(), node.name_size());
    const auto flag = [&](const char* attribute, bool defaultValue)
    {
        const xml_tools::Attribute* found = XMLUtils::GetAttribute(attribute, &node, style);
        return found == nullptr ? defaultValue : xml_tools::get_bool_attribute(found, nodeName);
    };
    const auto number = [&](const char* attribute, int defaultValue)
    { return XMLUtils::GetEvaluatedAttribute<int>(attribute, &node, style, defaultValue, constants); };
    const auto text = [&](const char* attribute)
    {
        const xml_tools::Attribute* found = XMLUtils::GetAttribute(attribute, &node, style);
        return found == nullptr ? std::string()
                                : DeclarativeUI::ResolveConstantsAndTranslate(
                                      shared, std::string_view(found->value(), found->value_size()));
    };

    const bool horizontal = flag("horizontal", false);
    const bool invert = flag("invert", false);
    const bool goBackToZero = flag("go-back-to-zero", true);
    const int zeroFrames = number("time-to-zero", 400) / 40;
    const bool showPeakGiven = XMLUtils::GetAttribute("show-peak", &node, style) != nullptr;
    const bool showPeak = flag("show-peak", false);
    const int cursor = showPeakGiven ? number("peak-cursor-size", 3) : 3;
    const int showPeakFrames = showPeakGiven ? number("time-show-peak", 400) / 40 : 10;
    const int edgeSize = number("edge-size", 4);
    const bool useParamMapping = flag("use-param-mapping", false);
    const int paramId = ParseParametersAttributes(&node, name, shared, "param", 5).paramId;
    const std::string fg = text("fg-image");
    const int imageCount = number("image-nb", fg.empty() ? 0 : 1);
    const int overlap = number("peak-image-overlap", 0);

    auto meter = std::make_unique<VuMeter>(name, shared.generator, paramId);
    meter->vertical = !horizontal;
    meter->invert = invert;
    meter->goBackToZero = goBackToZero;
    meter->zeroFrames = zeroFrames;
    meter->showPeak = showPeak;
    meter->peakCursorSize = cursor;
    meter->showPeakFrames = showPeakFrames;
    meter->edgeSize = edgeSize;
    meter->useParamMapping = useParamMapping;
    meter->imageCount = imageCount;
    if (goBackToZero || showPeak)
        meter->startTimer(IVuMeter::kFrameMs);
    VuMeterImages::ResolveImages(*meter, imageCount, fg, text("peak-image"), true, overlap, meter->vertical,
                                 meter->peakBands);
    if (const auto colour = CvColour::GetOptionalColourAttribute("edge-color", &node, style, shared))
        meter->edgeColour = *colour;
    return meter;
}

void VuMeter::UpdateAfterChildrenLoading()
{
    const float length = static_cast<float>(vertical ? getHeight() : getWidth());
    peakCursorRatio = length > 0.0f ? static_cast<float>(peakCursorSize) / length : 0.0f;
}

void VuMeter::ApplyChildLayout()
{
    for (std::size_t i = 0; i < peakBands.size(); ++i)
        peakBands[i].image = GetImageStrip("peak-image", static_cast<int>(i) + 1);
    edgePixels = std::max(1, static_cast<int>(static_cast<float>(edgeSize) * GetScale()));
}

float VuMeter::MappedValue()
{
    IParameterController& controller = GetParameterController(kDefaultParam);
    float v = controller.GetValue();
    if (!useParamMapping)
        return IVuMeter::AmplitudeToPosition(v);
    const MappingTools::PotardMappingHolder& mapping = controller.GetMapping();
    if (mapping.inverted)
        v = 1.0f - v;
    const float m = mapping.current->Map(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f));
    const float range = mapping.maximum - mapping.minimum;
    // An empty range has no position inside it.
    if (range == 0.0f)
        return 0.0f;
    return mapping.hasOwnRange ? m / range : (m * range + mapping.minimum) / range;
}

void VuMeter::UpdateViewFromModel(std::uint32_t)
{
    if (showPeak)
        inputLevel = MappedValue();
    Tick(false);
}

void VuMeter::timerCallback()
{
    Tick(true);
}

void VuMeter::RepaintIfShowing()
{
    if (ShownInTree(*this))
        repaint(GetPaintingBounds() - getPosition());
}

void VuMeter::FallStep()
{
    displayedLevel -= fallStep;
    if (displayedLevel < 0.0f)
    {
        displayedLevel = 0.0f;
        levelCountdown = -1;
    }
}

void VuMeter::Tick(bool fromTimer)
{
    const int n = imageCount;
    const float l0 = displayedLevel;
    if (showPeak)
        displayedLevel = inputLevel >= l0 ? inputLevel : l0 + 0.2f * (inputLevel - l0);
    if (n > 1)
    {
        const int frame = VuMeterImages::FrameIndex(n, displayedLevel) + 1;
        if (frame != fgFrame)
        {
            fgFrame = frame;
            RepaintIfShowing();
        }
    }
    else if (std::abs(l0 - displayedLevel) > 1e-5f)
        RepaintIfShowing();

    if (showPeak)
    {
        if (displayedLevel > peakLevel)
        {
            peakLevel = std::clamp(displayedLevel, 0.0f, 1.0f);
            peakFrame = n > 0 ? VuMeterImages::FrameIndex(n, peakLevel) - 1 : -1;
            peakCountdown = zeroFrames + showPeakFrames;
        }
        const int d = peakCountdown > 0 && zeroFrames > 0 ? std::min(peakCountdown, zeroFrames) : 1;
        fallStep = (peakLevel - displayedLevel) / static_cast<float>(d);
    }

    if (fromTimer)
    {
        --levelCountdown;
        --peakCountdown;
    }

    const float l1 = displayedLevel;
    const float h = MappedValue();
    bool moved = true;
    if (!goBackToZero)
        displayedLevel = h;
    else if (h > displayedLevel)
    {
        displayedLevel = h;
        levelCountdown = zeroFrames;
        fallStep = h / static_cast<float>(zeroFrames > 0 ? zeroFrames : 1);
        FallStep();
    }
    else if (levelCountdown >= 0)
        FallStep();
    else
        moved = false;
    if (moved && std::abs(l1 - displayedLevel) > 1e-5f)
        RepaintIfShowing();

    if (showPeak && peakCountdown >= 0 && peakCountdown <= zeroFrames)
    {
        const float p0 = peakLevel;
        peakLevel -= fallStep;
        if (peakLevel <= 0.0f)
        {
            peakLevel = 0.0f;
            peakCountdown = -1;
        }
        else if (peakCountdown == 0)
        {
            fallStep = (peakLevel - displayedLevel) / static_cast<float>(zeroFrames > 0 ? zeroFrames : 1);
            peakCountdown = 1;
        }
        if (n > 1)
        {
            const int frame = VuMeterImages::FrameIndex(n, peakLevel) - 1;
            if (frame != peakFrame)
            {
                peakFrame = frame;
                RepaintIfShowing();
            }
        }
        else if (std::abs(p0 - peakLevel) > 1e-5f)
            RepaintIfShowing();
    }
}

void VuMeter::PaintContent(juce::Graphics& g)
{
    VuMeterImages::View view = VuMeterImages::ViewOf(*this);
    view.fillMissingImages = true;
    view.edgePixels = edgePixels;
    view.edgeColour = edgeColour;
    VuMeterImages::Paint(*this, g, view);
}

} // namespace Corvane::JuceCorvaneLib
