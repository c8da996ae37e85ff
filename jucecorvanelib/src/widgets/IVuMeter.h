#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The base of the level meters that follow one device level: maps the parameter's value to a
// meter position (PPM law or the value itself), lets the shown level fall over the release time,
// keeps a peak with hold, timed fall or infinite hold on a 40 ms timer, and repaints only when
// its view says the change is visible. The views draw.
class IVuMeter : public DeclarativeUI::SmartComponent,
                 public DeclarativeUI::IViewControlled,
                 public juce::Timer
{
public:
    static constexpr int kFrameMs = 40;

    IVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, int paramId);
    ~IVuMeter() override;

    // Reads the meter attributes of the node (and its predefined style); views read theirs after.
    virtual void SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);
    // Whether a change of the level (or of the peak) from `oldValue` to `newValue` shows.
    virtual bool NeedsRepaint(bool isPeak, float oldValue, float newValue) = 0;
    virtual void OnLevelChanged() {}
    virtual void OnPeakChanged() {}

    void UpdateViewFromModel(std::uint32_t paramId) override;
    void timerCallback() override;
    void UpdateAfterChildrenLoading() override;

    // The id of the node's "param" attribute, as the creators pass it to the constructor.
    static int GetParamFromAttributes(const xml_tools::Node& node, const std::string& name,
                                      DeclarativeUI::SShared& shared);
    // One 40 ms frame of the ballistics.
    void UpdateDisplayedLevel();
    // Position of a level in dB under this meter's mapping.
    float DbToPosition(float db);
    // The PPM law: 0.1 (-20 dB) is 0.5, 1.0 is 1.0; above 1.0 is not clamped; silence, negative
    // values and NaN are 0.
    static float AmplitudeToPosition(float amplitude);

    float GetTargetLevel() const { return targetLevel; }
    float GetDisplayedLevel() const { return displayedLevel; }
    float GetPeakLevel() const { return peakLevel; }
    bool IsPeakShown() const { return showPeak; }
    bool IsVertical() const { return vertical; }
    bool IsInverted() const { return invert; }
    float GetPeakCursorRatio() const { return peakCursorRatio; }
    int GetReleaseFrames() const { return releaseFrames; }
    int GetPeakReleaseFrames() const { return peakReleaseFrames; }
    int GetPeakHoldFrames() const { return peakHoldFrames; }

protected:
    // Repaints the painting bounds (in local coordinates).
    void RepaintMeter();

    int mappingKind = 0;
    bool vertical = true;
    int releaseFrames = 0;
    int peakHoldFrames = 0;
    int peakReleaseFrames = 0;
    int peakCursorSize = 0;
    bool invert = false;
    float targetLevel = 0.0f;
    float displayedLevel = 0.0f;
    float peakLevel = 0.0f;
    int peakHoldCountdown = 0;
    bool showPeak = false;
    float peakCursorRatio = 0.1f;
    bool infinitePeak = false;
    std::optional<juce::Colour> peakColour;
};

} // namespace Corvane::JuceCorvaneLib
