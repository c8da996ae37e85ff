#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The settings every slider reads from its layout element before it is built: drag behaviour,
// value mapping and precisions, wheel, tooltip and release options. A plain record; the slider
// keeps its own copy.
struct ISliderAttribute
{
    enum DragDirection : std::int32_t
    {
        Vertical = 0,
        Horizontal = 1,
    };
    enum DragReleasePos : std::int32_t
    {
        ReleaseAtClick = 0,
        ReleaseAtMiddle = 1,
        ReleaseAtValue = 2,
        ReleaseClipToBounds = 3,
    };
    enum DragReleaseNormPos : std::int32_t
    {
        NormClipToBounds = 0,
        NormMiddle = 1,
    };
    enum SnapToPrecision : int
    {
        SnapAll = 0,
        SnapNone = 1,
        SnapMain = 2,
        SnapFeatures = 3,
    };

    DragDirection dragDirection = Vertical;
    MappingTools::PotardMappingHolder mapping;
    int mappingPrecision = -1;
    int mappingPrecisionFinetune = -1;
    int automaticResetMs = -1;
    int discreteValueOffset = 0;
    bool hoverAnimation = false;
    bool hasCustomMapping = false;
    bool hasMappingPrecision = false;
    bool fineTune = true;
    float sensitivity = 0.004f;
    float fineSensitivity = 0.00025f;
    bool discreteAutoSensitivity = true;
    bool followMouse = false;
    bool reverse = false;
    bool valueWrap = false;
    bool useWheel = false;
    int wheelNbItemsOffset = 1;
    bool discreteWheel = false;
    float discreteWheelStepMapped = 0.1f;
    bool unboundedDrag = true;
    bool moveInParent = false;
    bool sliderTooltip = true;
    float customResetValue = 0.0f;
    bool hasCustomResetValue = false;
    std::string tooltipTemplate;
    juce::AttributedString attributedTooltipTemplate;
    bool addPositiveSymbolTooltip = false;
    DragReleasePos dragReleasePos = ReleaseAtClick;
    DragReleaseNormPos dragReleaseNormPos = NormMiddle;
    int snapToPrecision = SnapAll;
};

} // namespace Corvane::JuceCorvaneLib
