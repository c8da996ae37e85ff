#pragma once

#include "jucecorvanelib/src/graphics/Gradient.h"
#include "jucecorvanelib/src/graphics/ShadowEffect.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The vector-drawn rotary knob ("softknob"): a ring of track and value span on an arc of
// configurable extent, an optional centre disc with gradients, outlines, shadow, noise, text
// and needle, hover variants, a pointer zone telling the centre from the ring, and the painting
// hooks through which feature mixins draw on the ring. The image and sliding knobs build on it.
class SoftKnob : public ISlider
{
public:
    enum RizoviShadowPosition : int
    {
        UnderEverything = 0,
        OverOutlines = 1,
        OverOutlinesRing = 2,
    };
    enum RingShadowPosition : std::uint32_t
    {
        RingShadowAll = 0,
        RingShadowForeground = 1,
        RingShadowBackground = 2,
    };

    // One of the three outlines of the centre disc.
    struct Outline
    {
        float thickness = 0.0f;
        float contrast = 0.1f;
        bool gradient = false;
        float gradientAngle = 0.0f;
        bool followsValue = false;
        float gradientSize = 1.0f;
        juce::Colour startColour{kNoColour};
        juce::Colour endColour{kNoColour};
        juce::Colour colour{kNoColour};
        juce::Colour hoverColour{kNoColour};
    };

    SoftKnob(const std::string& name, const ISliderAttribute& settings,
             DeclarativeUI::IParameterControllerGenerator* generator,
             const std::vector<std::uint32_t>* paramIds);
    ~SoftKnob() override;

    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    bool RegisterSlotImpl(const std::string& name) override;
    void PaintContent(juce::Graphics& g) override;
    const DeclarativeUI::AttributesMap& GetAttributesMap() const override;
    bool IsBipolar() const override { return bipolar; }
    juce::Rectangle<float> GetThumbBounds(float position, float size) const override;
    void PaintValueHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, bool twoSided,
                        float start, float length) override;
    void PaintRangeHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, int flags, float from,
                        float to) override;
    void PaintMarkerHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, std::uint32_t paramId,
                         float position) override;
    void RepaintArea(float position1, float position2) override;
    void RepaintArea2(juce::Range<float> first, juce::Range<float> second) override;
    void PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base, juce::Colour overlay,
                         std::uint32_t paramId) override;
    void SetSpecificAttributes(const xml_tools::Node* node, DeclarativeUI::SShared& shared) override;
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId) override;
    bool AcceptsDrag() const override;
    bool ShowsHover() const override { return Reacts() && pointerZone == 1; }

    virtual void PaintBackgroundImage(juce::Graphics& g);
    virtual void PaintRizovi(juce::Graphics& g, bool rizoviHover);
    virtual void PaintRizoviText(juce::Graphics& g);
    virtual void PaintRizoviOutlines(juce::Graphics& g, bool hovered, juce::Colour rizoviColour);
    virtual void PaintRizoviShadow(juce::Graphics& g, bool hovered);
    virtual void AddRingSegment(juce::Path& path, float x, float y, float w, float h, float fromAngle,
                                float toAngle, float innerProportion);
    virtual void PaintRing(juce::Graphics& g);

    // The arc of the ring between two travel positions (length may be negative).
    void DrawRingArc(juce::Graphics& g, juce::Colour colour, bool fill, bool clampToTravel,
                     const Gradient* gradient, float start, float length, float radiusFactor, float thickness,
                     float strokeWidth, float glow, bool gradientFit);
    void PaintRizoviValue(juce::Graphics& g, juce::Colour highlight);
    // The travel angle of a position: clockwise from 12 o'clock.
    float AngleOf(float position) const { return (angle + leftAngle) * position - leftAngle; }
    // The shown parameter's position clamped to 0..1 (0 without parameters).
    float ShownValue();
    float RadiusFactor() const;
    float RingThickness() const;
    float RizoviSize() const;
    float HalfSize() const;
    // The start and end colours an outline's gradient derives from the disc colour when unset.
    static std::pair<juce::Colour, juce::Colour> OutlineGradientColours(const Outline& outline,
                                                                        juce::Colour base);

    Gradient& RingGradientForWrite() { return ringGradient; }
    const Gradient& GetRingGradient() const { return ringGradient; }

    static RizoviShadowPosition ParseRizoviPosition(const std::string& text, const std::string& component);
    static RingShadowPosition ParseRingShadowPosition(const std::string& text, const std::string& component);

    float angle = 2.670354f;
    float leftAngle = 2.670354f;
    float radiusFactor = 1.0f, hoverRadiusFactor = 1.0f;
    float ringThickness = 0.4f;
    Gradient ringGradient;
    bool ringGradientFit = true;
    bool ringRoundedCorners = false;
    float ringOutlineThickness = 0.0f;
    bool ringOutline3D = false;
    juce::Colour ringOutlineColour{0xFF808080u};
    bool ringDiscrete = false;
    int ringDiscreteValueCount = 0;
    float ringDiscreteDotSize = 10.0f;
    float hoverRingThickness = 0.4f;
    float innerRingThickness = 0.133f;
    bool bipolar = false;
    bool reverseRingDrawing = false;
    bool hoverColourOnRing = true;
    bool rizoviShown = false;
    bool showSpanOutline = false;
    float spanGlow = 0.0f, spanHoverGlow = 0.0f;
    float valueMarkerWidth = 0.03f;
    bool valueMarkerRounded = false;
    float backgroundSpanMin = 0.0f, backgroundSpanMax = 1.0f;
    float shadowOffsetXFactor = 4.0f, shadowOffsetYFactor = 4.0f;
    float rizoviShadowSize = 0.0f;
    bool rizoviGradientEnabled = false;
    Gradient rizoviGradient;
    bool rizoviShadow = false, rizoviHoverShadow = false;
    RizoviShadowPosition rizoviShadowPosition = UnderEverything;
    RizoviShadowPosition rizoviPosition = OverOutlinesRing;
    juce::Colour ringHoverColour{kNoColour};
    Outline outline{0.0f, 0.1f, true};
    Outline outerOutline;
    Outline extraOutline;
    float hitTestRadius = 0.0f;
    bool featuresInterceptRizovi = false;
    int pointerZone = 2;
    float rizoviSize = 0.0f, hoverRizoviSize = 0.0f;
    juce::Colour rizoviColour{kNoColour}, rizoviHoverColour{kNoColour}, rizoviValueColour{kNoColour},
        rizoviValueMinColour{kNoColour}, rizoviValueMaxColour{kNoColour}, maxAngleColour{kNoColour};
    float bipolarSideOpacity = 1.0f;
    juce::Colour shadowColour{0x90000000u}, shadowHoverColour{0x90000000u};
    float rizoviValueThickness = 0.2f, rizoviValueWidth = 0.6f, rizoviValueStart = 0.0f;
    bool rizoviValueAsIcon = false;
    juce::Font rizoviValueIconFont;
    std::string rizoviValueIconText;
    juce::Colour rizoviValueIconColour{kNoColour};
    float rizoviValueIconSize = 20.0f;
    float rizoviValueIconPosition = 1.0f;
    bool rizoviTextDisplay = false, rizoviTextShowsValue = false, rizoviTextUnitDisplay = false,
         rizoviTextValueMapping = true, rizoviTextAutoRotate = false;
    std::string rizoviText;
    juce::Colour rizoviTextColour{0xFFFFFFFFu};
    juce::Font rizoviTextFont;
    float rizoviTextSize = 20.0f;
    bool roundedRizoviValue = false;
    bool rizoviNoise = false;
    float rizoviNoiseAlpha = 1.0f;
    juce::Colour borderHoverColour{kNoColour};
    ShadowEffect ringInnerShadow, ringDropShadow, rizoviValueDropShadow;
    RingShadowPosition ringInnerShadowPosition = RingShadowAll, ringDropShadowPosition = RingShadowAll;

protected:
    bool IsKnobHovered() const { return IsHovered() || dragging; }
    // The MIDI-learn highlight of the shown parameter; none while the knob does not react.
    juce::Colour LearnHighlight();
    juce::Colour WithDisabledOverlay(juce::Colour colour) const;
    void UpdateRizoviShown();
    void DrawArcShadows(juce::Graphics& g, juce::Colour colour, const juce::Path& arc, float width,
                        juce::PathStrokeType::EndCapStyle ends);
    void DrawRizoviOutline(juce::Graphics& g, const Outline& outline, juce::Colour base, bool hovered);
};

} // namespace Corvane::JuceCorvaneLib
