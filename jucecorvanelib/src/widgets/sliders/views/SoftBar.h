#pragma once

#include "jucecorvanelib/src/graphics/ShadowEffect.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The vector-drawn bar of the slider family ("softbar"): a track inside the component, a value
// bar growing from one end or from the middle, a centre line, per-state colours, inner and drop
// shadows, and the painting hooks through which feature mixins draw spans, ranges, markers and
// regions on the bar.
class SoftBar : public ISlider
{
public:
    enum ShadowPosition : std::uint32_t
    {
        ShadowAll = 0,
        ShadowForeground = 1,
        ShadowBackground = 2,
    };

    SoftBar(const std::string& name, const ISliderAttribute& settings,
            DeclarativeUI::IParameterControllerGenerator* generator,
            const std::vector<std::uint32_t>* paramIds);
    ~SoftBar() override;

    static ShadowPosition ParseShadowPosition(const std::string& text, const std::string& element);

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void UpdateAfterChildrenLoading() override;
    void PaintContent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    bool IsBipolar() const override { return bipolar; }
    juce::Rectangle<float> GetThumbBounds(float position, float thumbLength) const override;
    void PaintValueHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, bool bothWays,
                        float position, float extent) override;
    void PaintRangeHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, int flags, float from,
                        float to) override;
    void PaintMarkerHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, std::uint32_t paramId,
                         float position) override;
    void RepaintArea(float position1, float position2) override;
    void PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base, juce::Colour overlay,
                         std::uint32_t paramId) override;
    void SetSpecificAttributes(const xml_tools::Node* node, DeclarativeUI::SShared& shared) override;
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId) override;
    bool ShowsHover() const override { return hoverZone == 2; }

    void DrawShadows(juce::Graphics& g, bool foregroundPass, float x, float y, float width, float height,
                     float corner) const;
    void DrawSpanSegment(juce::Graphics& g, float position, float extent, float thickness) const;
    // The track: (w − iw) / 2, (h − ih) / 2, iw, ih.
    juce::Rectangle<float> InnerRectangle() const;
    // The corner size of the skin (0 when none sets it).
    float CornerSize() const;

    int hoverZone = 0;
    float innerWidth = 1.0f;
    float innerHeight = 1.0f;
    float spanThickness = 1.0f;
    float spanGap = 0.0f;
    float markerSize = 1.0f;
    float mainParamHandleSize = 0.0f;
    bool bipolar = false;
    bool bipolarEqualThickness = false;
    bool showSpanOutline = false;
    bool fullPosition = true;
    juce::Colour barHoverColour{kNoColour};
    juce::Colour rizoviColour{kNoColour};
    bool innerRizovi = false;
    float rizoviThickness = 1.0f;
    juce::Colour borderHoverColour{kNoColour};
    int hoverBehavior = 0;
    bool reverseBarDrawing = false;
    DeclarativeUI::SShared* attributeContext = nullptr;
    ShadowEffect innerShadow;
    ShadowEffect dropShadow;
    ShadowPosition innerShadowPosition = ShadowAll;
    ShadowPosition dropShadowPosition = ShadowAll;

private:
    bool IsBarHovered() const;
    void SetForegroundGradientColours(const std::string& text);
};

} // namespace Corvane::JuceCorvaneLib
