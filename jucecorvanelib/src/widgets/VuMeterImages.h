#pragma once

// What the two image meters share: the foreground and peak images they resolve, the peak strip
// laid out as bands along the meter, the frame a level picks from a strip, and their drawing.

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SmartComponent;
}

// One frame of a peak strip and the band it covers along the meter, as fractions of the meter's
// length from its top (vertical) or left (horizontal) edge.
struct PeakImageBand
{
    juce::Image image;
    float offset = 0.0f;
    float size = 0.0f;
};

namespace VuMeterImages
{

// What a meter shows, handed to the drawing.
struct View
{
    int imageCount = 0;
    int fgFrame = 1;
    int peakFrame = -1;
    const std::vector<PeakImageBand>* peakBands = nullptr;
    float displayedLevel = 0.0f;
    float peakLevel = 0.0f;
    bool showPeak = false;
    bool vertical = true;
    bool invert = false;
    float peakCursorRatio = 0.1f;
    // The stand-alone meter fills with the skin's background colour where an image is missing and
    // draws a leading edge; the view of the meter base draws nothing there.
    bool fillMissingImages = false;
    int edgePixels = 0;
    juce::Colour edgeColour{0x00FFFFFFu};
};

// The view of an image meter as it stands: its strip and peak bands, its levels and its
// orientation, read through the meter's getters.
template <class Meter> View ViewOf(const Meter& meter)
{
    View view;
    view.imageCount = meter.GetImageCount();
    view.fgFrame = meter.GetForegroundFrame();
    view.peakFrame = meter.GetPeakFrame();
    view.peakBands = &meter.GetPeakBands();
    view.displayedLevel = meter.GetDisplayedLevel();
    view.peakLevel = meter.GetPeakLevel();
    view.showPeak = meter.IsPeakShown();
    view.vertical = meter.IsVertical();
    view.invert = meter.IsInverted();
    view.peakCursorRatio = meter.GetPeakCursorRatio();
    return view;
}

// The frame index a position picks from a strip of n frames, from 0.
int FrameIndex(int imageCount, float position);

// Resolves "fg-image" and "peak-image" on the meter (throwing the layout errors) and lays the
// peak strip out into `bands` when the peak is a strip. `peakText` is empty when the layout has
// no "peak-image"; `stripPeakSuffix` makes a ".cvstr" foreground's default peak its last frame.
void ResolveImages(DeclarativeUI::SmartComponent& meter, int imageCount, const std::string& fgText,
                   const std::string& peakText, bool stripPeakSuffix, int overlap, bool vertical,
                   std::vector<PeakImageBand>& bands);

// Frames 1 … imageCount − 1 of the "peak-image" strip, the highest at the top (left) edge,
// consecutive frames overlapping by `overlap` pixels.
void BuildPeakBands(const DeclarativeUI::SmartComponent& meter, int imageCount, int overlap, bool vertical,
                    std::vector<PeakImageBand>& bands);

void Paint(DeclarativeUI::SmartComponent& meter, juce::Graphics& g, const View& view);

} // namespace VuMeterImages
} // namespace Corvane::JuceCorvaneLib
