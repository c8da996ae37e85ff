#pragma once

#include "jucecorvanelib/src/widgets/IVuMeter.h"

#include <optional>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The level meter drawn with graphics primitives: colour bands that switch at thresholds given
// in dB, a clipping colour for the whole bar, a peak cursor, a lighter backlight stripe and a
// glow that spills beyond the component across the bar. The mixer's channel meter derives from it.
class SoftVuMeter : public IVuMeter
{
public:
    // One colour band, from its threshold (a meter position) up to the next band's.
    struct OptionalColour
    {
        float threshold = 0.0f;
        juce::Colour colour;
        std::optional<juce::Colour> gradientColour;
    };

    SoftVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                int paramId);
    ~SoftVuMeter() override;

    juce::Rectangle<int> GetCustomPaintingBounds() const override;
    void PaintContent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    void SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared) override;
    bool NeedsRepaint(bool isPeak, float oldValue, float newValue) override;

    const std::vector<OptionalColour>& GetOptionalColours() const { return optionalColours; }
    const std::optional<OptionalColour>& GetClippingColour() const { return clippingColour; }

protected:
    std::vector<OptionalColour> optionalColours;
    std::optional<OptionalColour> clippingColour;
    float backlight = 0.0f;
    float glow = 0.0f;
    float glowAlpha = 0.2f;
    float separationThickness = 1.0f;

private:
    void SetBandThreshold(int index, float position);
    void DrawSegment(juce::Graphics& g, const OptionalColour& band, bool first, float from, float to) const;
    void ClipToRoundedOutline(juce::Graphics& g) const;
    juce::ColourGradient BacklightGradient(juce::Colour colour, juce::Point<float> start,
                                           juce::Point<float> end) const;
};

} // namespace Corvane::JuceCorvaneLib
