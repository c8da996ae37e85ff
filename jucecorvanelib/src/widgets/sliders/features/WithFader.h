#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that turns a view into a fader: a thumb (an image, or a drawn rectangle,
// circle or moustache box, with border, glow, shadow, text and arrows) at the slider position;
// it can restrict mouse hits to the thumb, jump to a click beside it, drag discrete parameters
// coarser and anchor the popup on the thumb.
class WithFader : public SliderFeature
{
public:
    enum SShape : std::int32_t
    {
        Rectangle = 0,
        Circle = 1,
        MoustacheBox = 2,
    };

    juce::Point<int> GetPopupPosition() override;

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    // "rectangle", "circle", "moustache-box"; throws with the element's name otherwise.
    static SShape ParseShape(const std::string& text, const std::string& name);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void Paint(juce::Graphics& g);
    bool HitTest(int x, int y);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    float GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float current);

    // The thumb of the shown parameter: as painted, as hit (with the hit-box expansion), and as
    // the popup anchors on it.
    juce::Rectangle<float> PaintedThumb();
    juce::Rectangle<float> HitThumb();
    // Draws the thumb (image or shape) in a rectangle with a fill colour.
    void PaintThumb(juce::Graphics& g, juce::Rectangle<float> thumb, juce::Colour fill);
    // The fill colour of the thumb: the hover colour while hovered, when the view shows none.
    juce::Colour FillColour() const;

    SShape shape = Rectangle;
    float faderSize = 0.0f;
    float hoverSizeRatio = 1.0f;
    float moustacheBoxExternalSize = 0.0f;
    juce::Colour faderColour{0u};
    juce::Colour hoverColour{0u};
    juce::Colour borderColour{0u};
    juce::Colour hoverBorderColour{0u};
    bool glow = false;
    float glowSize = 17.0f;
    float cornersSize = 0.0f;
    int paddingWidth = 0;
    int paddingHeight = 0;
    juce::Colour shadowColour{0xff000000u};
    float shadowSize = 0.0f;
    float shadowX = 0.0f;
    float shadowY = 0.0f;
    float borderThickness = 0.0f;
    float hoverBorderThickness = 0.0f;
    bool jumpToMouse = true;
    bool withText = false;
    bool withStaticText = false;
    bool enableHitTest = false;
    float hitBoxExpand = 0.0f;
    ISliderAttribute::DragReleasePos savedDragReleasePos = ISliderAttribute::ReleaseAtClick;
    bool forceDragReleasePos = false;
    bool displayArrows = false;
    bool displayArrowsHoverOnly = false;
    juce::Font arrowsFont;
    float arrowsSize = 15.0f;
    juce::Colour arrowsColour{0xffffffffu};
    std::string nextIcon;
    std::string prevIcon;
    float arrowsSpacing = 0.0f;
    bool tooltipTracking = false;

private:
    void RegisterImage(const std::string& imageName, const std::string& path, const std::string& name);
    void PaintImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> thumb, bool overlay);
    void PaintShape(juce::Graphics& g, juce::Rectangle<float> thumb, juce::Colour fill);
    void PaintArrows(juce::Graphics& g, juce::Rectangle<float> thumb);
    bool Hovered() const;
    bool HoverApplies(juce::Colour hover) const;

    std::string faderImagePath;
};

} // namespace Corvane::JuceCorvaneLib
