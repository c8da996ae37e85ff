#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/VuMeterImages.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The stand-alone image meter: images like the image view of the meter base, with ballistics of
// its own: after each new maximum the level falls linearly back to zero, the peak is smoothed and
// held, and a coloured leading edge can mark the level when no image is given.
class VuMeter : public DeclarativeUI::SmartComponent,
                public DeclarativeUI::IViewControlled,
                public juce::Timer
{
public:
    VuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, int paramId);
    ~VuMeter() override;

    // The creator of the "vumeter" element.
    static std::unique_ptr<VuMeter> Create(const xml_tools::Node& node, const std::string& name,
                                           DeclarativeUI::SShared& shared);

    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    void ApplyChildLayout() override;
    void UpdateViewFromModel(std::uint32_t paramId) override;
    void timerCallback() override;
    // One step of the ballistics; only steps from the timer count frames down.
    void Tick(bool fromTimer);

    float GetDisplayedLevel() const { return displayedLevel; }
    float GetPeakLevel() const { return peakLevel; }
    bool IsPeakShown() const { return showPeak; }
    bool IsVertical() const { return vertical; }
    bool IsInverted() const { return invert; }
    float GetPeakCursorRatio() const { return peakCursorRatio; }
    int GetForegroundFrame() const { return fgFrame; }
    int GetPeakFrame() const { return peakFrame; }
    int GetImageCount() const { return imageCount; }
    int GetEdgePixels() const { return edgePixels; }
    const std::vector<PeakImageBand>& GetPeakBands() const { return peakBands; }

private:
    // The parameter's value as a meter position.
    float MappedValue();
    void FallStep();
    void RepaintIfShowing();

    bool vertical = true;
    bool invert = false;
    float inputLevel = 0.0f;
    float displayedLevel = 0.0f;
    float peakLevel = 0.0f;
    float fallStep = 0.0f;
    bool goBackToZero = true;
    int zeroFrames = 10;
    int levelCountdown = 0;
    int peakCountdown = 0;
    bool showPeak = false;
    int peakCursorSize = 3;
    int showPeakFrames = 10;
    int imageCount = 0;
    int fgFrame = 1;
    float peakCursorRatio = 0.1f;
    std::vector<PeakImageBand> peakBands;
    int peakFrame = -1;
    bool useParamMapping = false;
    int edgeSize = 4;
    int edgePixels = 0;
    juce::Colour edgeColour{0x00FFFFFFu};
};

} // namespace Corvane::JuceCorvaneLib
