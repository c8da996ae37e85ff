#pragma once

#include "jucecorvanelib/src/widgets/IVuMeter.h"
#include "jucecorvanelib/src/widgets/VuMeterImages.h"

#include <vector>

namespace Corvane::JuceCorvaneLib
{

// A level meter drawn from a designer's images: one foreground image revealed in proportion to
// the level, or a strip of which the level picks a frame; the peak is a band cut out of a peak
// image or one frame of a peak strip. Ballistics come from the meter base.
class ImageVuMeter : public IVuMeter
{
public:
    ImageVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 int paramId);
    ~ImageVuMeter() override;

    void PaintContent(juce::Graphics& g) override;
    void SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared) override;
    bool NeedsRepaint(bool isPeak, float oldValue, float newValue) override;
    void OnLevelChanged() override;
    void OnPeakChanged() override;

    int GetImageCount() const { return imageCount; }
    int GetForegroundFrame() const { return fgFrame; }
    int GetPeakFrame() const { return peakFrame; }
    const std::vector<PeakImageBand>& GetPeakBands() const { return peakBands; }

private:
    int imageCount = 0;
    int fgFrame = 1;
    std::vector<PeakImageBand> peakBands;
    int peakFrame = -1;
};

} // namespace Corvane::JuceCorvaneLib
