#include "jucecorvanelib/src/widgets/sliders/features/WithFader.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Midi/MidiAssignable.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithFader";
constexpr juce::uint32 kNoDisabledColour = 0x00ffffffu;
// U+F077 and U+F078 of the icon font: chevrons up and down.
const std::string kNextIcon = "\xEF\x81\xB7";
const std::string kPrevIcon = "\xEF\x81\xB8";

bool PopupClick(const juce::MouseEvent& e)
{
    return e.mods.isCtrlDown() || e.mods.isRightButtonDown();
}

juce::Path BoxPath(juce::Rectangle<float> box, float radius)
{
    juce::Path path;
    if (radius > 0.0f)
        path.addRoundedRectangle(box, radius);
    else
        path.addRectangle(box);
    return path;
}

} // namespace

WithFader::SShape WithFader::ParseShape(const std::string& text, const std::string& name)
{
    if (text == "rectangle")
        return Rectangle;
    if (text == "circle")
        return Circle;
    if (text == "moustache-box")
        return MoustacheBox;
    throw CException(name + ": Fader shape " + text + " doesn't exist.", kSourceUnit, __LINE__);
}

void WithFader::AddAttributesToMap(AttributesMap& map)
{
    using W = WithFader;
    using C = juce::Colour;
    map.DefImage<SmartComponent>("fader-image")
        .DefImage<SmartComponent>("fader-image-hover")
        .DefImage<SmartComponent>("fader-image-disabled");
    map.DefReadWrite<W, float>("fader-size", &W::faderSize, 0.0f)
        .DefReadWrite<W, float>("fader-moustache-box-external-size", &W::moustacheBoxExternalSize, 0.0f)
        .DefReadWrite<W, SShape>("fader-shape", &W::shape, Rectangle);
    map.DefineOrGet("fader-shape").parser =
        AttributesMap::WrapParser([](const std::string& text, const std::string& element)
                                  { return static_cast<int>(ParseShape(text, element)); });
    map.DefReadWrite<W, float>("fader-hover-size-ratio", &W::hoverSizeRatio, 1.0f)
        .DefReadWrite<W, C>("fader-color", &W::faderColour, C(0u))
        .DefReadWrite<W, C>("fader-border-color", &W::borderColour, C(0u))
        .DefReadWrite<W, C>("fader-hover-border-color", &W::hoverBorderColour, C(0u))
        .DefReadWrite<W, bool>("fader-glow", &W::glow, false)
        .DefReadWrite<W, float>("fader-glow-size", &W::glowSize, 17.0f)
        .DefReadWrite<W, float>("fader-border-thickness", &W::borderThickness, 0.0f)
        .DefReadWrite<W, float>("fader-hover-border-thickness", &W::hoverBorderThickness, 0.0f)
        .DefReadWrite<W, float>("fader-corners-size", &W::cornersSize, 0.0f)
        .DefReadWrite<W, bool>("jump-to-mouse", &W::jumpToMouse, true)
        .DefReadWrite<W, bool>("fader-with-text", &W::withText, false)
        .DefReadWrite<W, bool>("enable-hit-test", &W::enableHitTest, false)
        .DefReadWrite<W, int>("fader-padding-width", &W::paddingWidth, 0)
        .DefReadWrite<W, int>("fader-padding-height", &W::paddingHeight, 0)
        .DefReadWrite<W, bool>("fader-display-arrows", &W::displayArrows, false)
        .DefReadWrite<W, bool>("fader-display-arrows-hover-only", &W::displayArrowsHoverOnly, false)
        .DefReadWrite<W, float>("fader-arrows-size", &W::arrowsSize, -1.0f)
        .DefReadWrite<W, C>("fader-arrows-color", &W::arrowsColour, C(0xffffffffu))
        .DefReadWrite<W, std::string>("fader-arrow-next-icon", &W::nextIcon, kNextIcon)
        .DefReadWrite<W, std::string>("fader-arrow-prev-icon", &W::prevIcon, kPrevIcon)
        .DefReadWrite<W, float>("fader-arrows-spacing", &W::arrowsSpacing, 0.0f)
        .DefReadWrite<W, float>("fader-hit-box-expand", &W::hitBoxExpand, 0.0f);
}

void WithFader::RegisterImage(const std::string& imageName, const std::string& path, const std::string& name)
{
    ISlider& slider = GetSlider();
    const bool main = imageName == "fader-image";
    if (!main && faderImagePath.empty())
        throw CException("Fader " + name + " needs a fader-image to have a " + imageName, kSourceUnit,
                         __LINE__);
    if (!slider.SetImagePath(imageName, path, true))
    {
        if (main)
            throw CException("Fader image " + path + " doesn't exist.", kSourceUnit, __LINE__);
        if (imageName == "fader-image-hover")
            throw CException("Fader hover image " + path + " doesn't exists.", kSourceUnit, __LINE__);
        throw CException("Fader disabled image " + path + " doesn't exist.", kSourceUnit, __LINE__);
    }
    int width = 0, height = 0;
    if (!slider.GetImageDimensions(imageName, width, height))
        throw CException("Can't get size of image: " + path, kSourceUnit, __LINE__);
    if (main)
    {
        faderImagePath = path;
        return;
    }
    int mainWidth = 0, mainHeight = 0;
    slider.GetImageDimensions("fader-image", mainWidth, mainHeight);
    if (width != mainWidth || height != mainHeight)
        throw CException("The sizes of images fader-image and " + imageName + " do not match", kSourceUnit,
                         __LINE__);
}

void WithFader::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                              const SParameterAttribute&)
{
    ISlider& slider = GetSlider();
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const auto number = [&](const char* attribute, float current)
    { return XMLUtils::GetEvaluatedAttribute<float>(attribute, node, style, current, constants, kMaxFloat); };
    const auto boolean = [&](const char* attribute, bool current)
    { return XMLUtils::GetBoolAttribute(attribute, node, style, current, constants); };
    const auto colour = [&](const char* attribute, juce::Colour current)
    {
        const auto* found = XMLUtils::GetAttribute(attribute, node, style);
        return found != nullptr ? CvColour::GetColourFromAttribute(found, shared) : current;
    };
    const auto text = [&](const char* attribute)
    { return XMLUtils::GetResolvedAttribute(shared, attribute, node, style).value_or(""); };

    const std::string image = text("fader-image");
    const std::string hoverImage = text("fader-image-hover");
    const std::string disabledImage = text("fader-image-disabled");
    faderSize = number("fader-size", faderSize);
    moustacheBoxExternalSize = number("fader-moustache-box-external-size", moustacheBoxExternalSize);
    if (XMLUtils::GetAttribute("fader-shape", node, style) != nullptr)
        shape = ParseShape(text("fader-shape"), name);

    if (!image.empty())
        RegisterImage("fader-image", image, name);
    else if (faderSize == 0.0f)
        throw CException("Fader " + name + " needs a fader-image or a fader-size", kSourceUnit, __LINE__);
    if (!hoverImage.empty())
        RegisterImage("fader-image-hover", hoverImage, name);
    if (!disabledImage.empty())
        RegisterImage("fader-image-disabled", disabledImage, name);
    if (!image.empty() && faderSize == 0.0f)
    {
        int width = 0, height = 0;
        slider.GetImageDimensions("fader-image", width, height);
        faderSize = static_cast<float>(slider.dragDirection == ISliderAttribute::Horizontal ? width : height);
    }

    faderColour = colour("fader-color", faderColour);
    hoverColour = colour("fader-hover-color", faderColour);
    jumpToMouse = boolean("jump-to-mouse", jumpToMouse);
    const float givenGlowSize = number("fader-glow-size", -1.0f);
    if (givenGlowSize != -1.0f)
        glowSize = givenGlowSize;
    glow = boolean("fader-glow", givenGlowSize != -1.0f);
    hoverSizeRatio = number("fader-hover-size-ratio", hoverSizeRatio);
    cornersSize = number("fader-corners-size", cornersSize);
    withText = boolean("fader-with-text", withText);
    withStaticText = boolean("fader-with-static-text", withStaticText);
    if (withText && withStaticText)
        throw CException(name + ": cannot have both fader-display-text and fader-display-static-text.",
                         kSourceUnit, __LINE__);
    enableHitTest = boolean("enable-hit-test", enableHitTest);
    hitBoxExpand = number("fader-hit-box-expand", hitBoxExpand);
    borderThickness = number("fader-border-thickness", borderThickness);
    borderColour = colour("fader-border-color", borderColour);
    hoverBorderThickness = number("fader-hover-border-thickness", hoverBorderThickness);
    hoverBorderColour = colour("fader-hover-border-color", hoverBorderColour);
    shadowColour = colour("fader-shadow-color", shadowColour);
    shadowSize = number("fader-shadow-size", shadowSize);
    shadowX = number("fader-shadow-x", shadowX);
    shadowY = number("fader-shadow-y", shadowY);
    paddingWidth =
        std::max(0, XMLUtils::GetEvaluatedAttribute<int>("fader-padding-width", node, style, 0, constants));
    paddingHeight =
        std::max(0, XMLUtils::GetEvaluatedAttribute<int>("fader-padding-height", node, style, 0, constants));

    if (XMLUtils::GetAttribute("drag-release-pos", node, style) == nullptr)
        slider.dragReleasePos = slider.automaticResetMs == -1 ? ISliderAttribute::ReleaseAtValue
                                                              : ISliderAttribute::ReleaseAtMiddle;
    else
        forceDragReleasePos = boolean("fader-force-drag-release-pos", forceDragReleasePos);

    const auto colourSlot = [this, &slider](const char* slot, juce::Colour WithFader::*member)
    {
        slider.RegisterSlot<void(const std::string&)>(slot, e_void_string,
                                                      [this, member](const std::string& value)
                                                      {
                                                          const juce::Colour parsed =
                                                              ISlider::ColourFromHexText(value);
                                                          if (parsed.getARGB() != 0x00FFFFFFu)
                                                              this->*member = parsed;
                                                          GetSlider().RepaintPaintingBounds();
                                                      });
    };
    colourSlot("SetFaderColor", &WithFader::faderColour);
    colourSlot("SetFaderHoverColor", &WithFader::hoverColour);
    colourSlot("SetFaderBorderColor", &WithFader::borderColour);
    colourSlot("SetFaderHoverBorderColor", &WithFader::hoverBorderColour);
    for (const char* imageName : {"fader-image", "fader-image-hover", "fader-image-disabled"})
    {
        const std::string imageKey = imageName;
        const std::string slot = imageKey == "fader-image"         ? "SetFaderImage"
                                 : imageKey == "fader-image-hover" ? "SetFaderImageHover"
                                                                   : "SetFaderImageDisabled";
        slider.RegisterSlot<void(const std::string&)>(slot, e_void_string,
                                                      [this, imageKey, name](const std::string& path)
                                                      {
                                                          RegisterImage(imageKey, path, name);
                                                          GetSlider().RepaintPaintingBounds();
                                                      });
    }

    displayArrows = boolean("fader-display-arrows", displayArrows);
    displayArrowsHoverOnly = boolean("fader-display-arrows-hover-only", displayArrowsHoverOnly);
    if (displayArrows || displayArrowsHoverOnly)
    {
        const std::string fontName = text("fader-arrows-font");
        try
        {
            arrowsFont = CSingleton<CvFont>::getInstance()->GetFont(
                fontName.empty() ? "fontawesome-webfont.ttf" : fontName);
        }
        catch (const CException& error)
        {
            // A missing icon font leaves the default font: the arrows show as missing glyphs.
            WriteLog("gui", ELogLevel::Warning, "WithFader: ", error.what());
        }
        arrowsSize = number("fader-arrows-size", arrowsSize);
        arrowsColour = colour("fader-arrows-color", arrowsColour);
        const auto* next = XMLUtils::GetAttribute("fader-arrow-next-icon", node, style);
        nextIcon = next != nullptr ? text("fader-arrow-next-icon") : kNextIcon;
        const auto* prev = XMLUtils::GetAttribute("fader-arrow-prev-icon", node, style);
        prevIcon = prev != nullptr ? text("fader-arrow-prev-icon") : kPrevIcon;
        arrowsSpacing = number("fader-arrows-spacing", arrowsSpacing);
    }
    tooltipTracking = boolean("fader-tooltip-tracking", tooltipTracking);
}

bool WithFader::Hovered() const
{
    return GetSlider().IsHovered();
}

bool WithFader::HoverApplies(juce::Colour hover) const
{
    return Hovered() && !GetSlider().ShowsHover() && hover.getARGB() != 0u;
}

juce::Colour WithFader::FillColour() const
{
    return HoverApplies(hoverColour) ? hoverColour : faderColour;
}

juce::Rectangle<float> WithFader::PaintedThumb()
{
    ISlider& slider = GetSlider();
    float length = slider.GetScale() * faderSize;
    if (Hovered() || slider.dragging)
        length *= hoverSizeRatio;
    return slider.GetThumbBounds(SliderPosition(ShownId()), length);
}

juce::Rectangle<float> WithFader::HitThumb()
{
    ISlider& slider = GetSlider();
    const float reference = slider.referenceHeight > 0 ? static_cast<float>(slider.referenceHeight)
                                                       : static_cast<float>(slider.getHeight());
    const float length = reference > 0.0f
                             ? static_cast<float>(slider.getHeight()) * (hitBoxExpand + faderSize) / reference
                             : 0.0f;
    return slider.GetThumbBounds(SliderPosition(ShownId()), length);
}

void WithFader::PaintImage(juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> thumb,
                           bool overlay)
{
    ISlider& slider = GetSlider();
    const juce::Rectangle<int> target = thumb.getSmallestIntegerContainer();
    g.setColour(juce::Colours::white);
    g.drawImage(image, target.toFloat());
    if (slider.GetMidiAssignable(slider.CurrentParamId()).DrawMidiLearnOverlay(g))
        g.drawImage(image, target.toFloat(), juce::RectanglePlacement::stretchToFit, true);
    if (overlay && !slider.isEnabled() && slider.disabledOverlayColour != kNoDisabledColour)
    {
        g.setColour(juce::Colour(slider.disabledOverlayColour));
        g.fillRect(target);
    }
}

void WithFader::PaintShape(juce::Graphics& g, juce::Rectangle<float> thumb, juce::Colour fill)
{
    ISlider& slider = GetSlider();
    const float s = slider.GetScale();
    const float r = slider.referenceHeight > 0
                        ? static_cast<float>(slider.getHeight()) / static_cast<float>(slider.referenceHeight)
                        : 1.0f;
    const bool hoverBorder = HoverApplies(hoverBorderColour);
    const juce::Colour border = hoverBorder ? hoverBorderColour : borderColour;
    const float thickness = HoverApplies(hoverBorderColour) && hoverBorderThickness != 0.0f
                                ? hoverBorderThickness
                                : borderThickness;
    const float pw = static_cast<float>(paddingWidth) * s;
    const float ph = static_cast<float>(paddingHeight) * s;
    const juce::Rectangle<float> inner(thumb.getX() + pw, thumb.getY() + ph,
                                       std::max(0.0f, thumb.getWidth() - 2.0f * pw),
                                       std::max(0.0f, thumb.getHeight() - 2.0f * ph));
    const float radius = cornersSize > 0.0f ? cornersSize * r : 0.0f;
    const float diameter = faderSize * r;
    juce::Path path;
    switch (shape)
    {
    case Circle:
        path.addEllipse(juce::Rectangle<float>(diameter, diameter).withCentre(thumb.getCentre()));
        break;
    case MoustacheBox:
    {
        const float reference =
            slider.referenceHeight > 0 ? static_cast<float>(slider.referenceHeight) : 1.0f;
        const juce::Rectangle<float> outer =
            slider
                .GetThumbBounds(SliderPosition(ShownId()),
                                static_cast<float>(slider.getHeight()) * moustacheBoxExternalSize / reference)
                .withCentre(thumb.getCentre());
        path = BoxPath(outer, radius);
        path.addPath(BoxPath({thumb.getX() + thumb.getWidth() / 4.0f, thumb.getY(),
                              std::max(0.0f, thumb.getWidth() / 2.0f), thumb.getHeight()},
                             radius));
        break;
    }
    case Rectangle:
        path = BoxPath(inner, radius);
        break;
    }
    if (shadowSize > 0.0f && !shadowColour.isTransparent())
        ShadowRenderer::DrawForPath(
            juce::DropShadow(shadowColour, std::max(1, static_cast<int>(shadowSize * s)),
                             {static_cast<int>(shadowX * s), static_cast<int>(shadowY * s)}),
            g, path, false);
    if (glow)
    {
        if (auto* look = dynamic_cast<BaseLookAndFeel*>(&slider.getLookAndFeel()))
            look->DrawGlow(g, path, fill, glowSize * r);
    }
    juce::Colour colour = fill;
    const juce::Colour midi(slider.GetMidiAssignable(slider.CurrentParamId()).GetMidiLearnColour());
    if (slider.isEnabled() && midi.getARGB() != 0x00FFFFFFu)
        colour = colour.overlaidWith(midi);
    g.setColour(colour);
    g.fillPath(path);
    if (thickness > 0.0f && shape != MoustacheBox)
    {
        const float t = std::max(0.1f, thickness * s);
        g.setColour(border);
        if (shape == Circle)
            g.drawEllipse(juce::Rectangle<float>(diameter - t, diameter - t).withCentre(thumb.getCentre()),
                          t);
        else
        {
            const juce::Rectangle<float> line(inner.getX() + t / 2.0f, inner.getY() + t / 2.0f,
                                              std::max(0.0f, inner.getWidth() - t),
                                              std::max(0.0f, inner.getHeight() - t));
            if (radius > 0.0f)
                g.drawRoundedRectangle(line, radius, t);
            else
                g.drawRect(line, t);
        }
    }
    if (!slider.isEnabled() && slider.disabledOverlayColour != kNoDisabledColour)
    {
        g.setColour(juce::Colour(slider.disabledOverlayColour));
        g.fillRect(glow ? inner.expanded(glowSize * r) : inner);
    }
    if (withText || withStaticText)
    {
        const TextDrawable& layer = slider.GetTextLayer();
        const std::string text =
            withText ? slider.GetParamValueText(slider.CurrentParamId()) : slider.GetText();
        g.setFont(layer.GetFont());
        g.setColour(layer.HasTextColour() ? layer.GetTextColour() : juce::Colour(0u));
        g.drawText(juce::String::fromUTF8(text.c_str()), inner, juce::Justification::centred, true);
    }
}

void WithFader::PaintThumb(juce::Graphics& g, juce::Rectangle<float> thumb, juce::Colour fill)
{
    ISlider& slider = GetSlider();
    const juce::Image disabled = slider.GetImage("fader-image-disabled");
    if (!slider.isEnabled() && disabled.isValid())
    {
        PaintImage(g, disabled, thumb, false);
        return;
    }
    juce::Image image = Hovered() ? slider.GetImage("fader-image-hover") : juce::Image();
    if (!image.isValid())
        image = slider.GetImage("fader-image");
    if (image.isValid())
        PaintImage(g, image, thumb, true);
    else if (fill.getARGB() != 0u)
        PaintShape(g, thumb, fill);
}

void WithFader::PaintArrows(juce::Graphics& g, juce::Rectangle<float> thumb)
{
    ISlider& slider = GetSlider();
    const float s = slider.GetScale();
    juce::Font font = arrowsFont.withHeight(arrowsSize * s);
    const float f = font.getHeight();
    const float h = std::round(f);
    const juce::String next = juce::String::fromUTF8(nextIcon.c_str());
    const juce::String prev = juce::String::fromUTF8(prevIcon.c_str());
    const float wn = font.getStringWidthFloat(next);
    const float wp = font.getStringWidthFloat(prev);
    const float spacing = arrowsSpacing * s;
    const float pw = static_cast<float>(paddingWidth) * s;
    const float ph = static_cast<float>(paddingHeight) * s;
    g.setColour(arrowsColour);
    g.setFont(font);
    const auto draw = [&g](const juce::String& glyph, float x, float y, float w, float height)
    {
        g.drawText(glyph, juce::Rectangle<float>(std::round(x), std::round(y), w, height),
                   juce::Justification::left, false);
    };
    if (slider.dragDirection == ISliderAttribute::Horizontal)
    {
        const float y = thumb.getY() + (thumb.getHeight() - f) / 2.0f;
        draw(prev, thumb.getX() + pw - wp - spacing, y, std::round(wp), h);
        draw(next, thumb.getRight() - pw + spacing, y, std::round(wn), h);
        return;
    }
    const float x = thumb.getX() + (thumb.getWidth() - wn) / 2.0f;
    draw(prev, x, thumb.getBottom() - ph + spacing, std::round(wn), h);
    draw(next, x, thumb.getY() + ph - spacing - h, std::round(wn), h);
}

void WithFader::Paint(juce::Graphics& g)
{
    const juce::Rectangle<float> thumb = PaintedThumb();
    PaintThumb(g, thumb, FillColour());
    if (displayArrows || (displayArrowsHoverOnly && Hovered()))
        PaintArrows(g, thumb);
}

bool WithFader::HitTest(int x, int y)
{
    if (!enableHitTest)
        return true;
    if (!GetSlider().GetImage("fader-image").isValid() && faderColour.getARGB() == 0u)
        return false;
    const juce::Rectangle<float> thumb = HitThumb();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return fx >= thumb.getX() && fy >= thumb.getY() && fx < thumb.getRight() && fy < thumb.getBottom();
}

bool WithFader::HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId)
{
    ISlider& slider = GetSlider();
    if (forceDragReleasePos && !slider.ShowsHover())
    {
        if (kind == ISlider::kMouseDown)
        {
            savedDragReleasePos = slider.dragReleasePos;
            slider.dragReleasePos = slider.automaticResetMs == -1 ? ISliderAttribute::ReleaseAtValue
                                                                  : ISliderAttribute::ReleaseAtMiddle;
        }
        else if (kind == ISlider::kMouseUp)
        {
            slider.dragReleasePos = savedDragReleasePos;
            return false;
        }
    }
    if (kind == ISlider::kMouseEnterExit)
    {
        if (hoverColour != faderColour || hoverBorderColour != borderColour)
            slider.RepaintPaintingBounds();
        return false;
    }
    if (kind != ISlider::kMouseDown)
        return false;
    const std::uint32_t shown = ShownId();
    if (!jumpToMouse || slider.GetMidiAssignable(*paramId).IsInLearnState() || *paramId != shown)
        return false;
    if (HitThumb().contains(e.position))
        return false;
    const std::uint32_t target = *paramId == ISlider::kNoParam ? slider.CurrentParamId() : *paramId;
    slider.ControllerOf(target).BeginEdit();
    const float width = static_cast<float>(std::max(1, slider.getWidth()));
    const float height = static_cast<float>(std::max(1, slider.getHeight()));
    const float position = slider.dragDirection == ISliderAttribute::Horizontal
                               ? e.position.x / width
                               : std::clamp(1.0f - e.position.y / height, 0.0f, 1.0f);
    const float value = slider.AdjustDraggedValue(target, position, 0.0f).value;
    slider.SetValueNormalized(target, slider.hasCustomMapping ? &slider.mapping : nullptr, false, value);
    return true;
}

float WithFader::GetDragSensitivity(const juce::MouseEvent& e, std::uint32_t paramId, float)
{
    if (PopupClick(e))
        return kNoSensitivity;
    ISlider& slider = GetSlider();
    if (slider.ControllerOf(paramId).GetDiscreteValueCount() >= 1 &&
        slider.dragDirection == ISliderAttribute::Vertical && !slider.followMouse && slider.getHeight() > 0)
        return 0.5f / static_cast<float>(slider.getHeight());
    return kNoSensitivity;
}

juce::Point<int> WithFader::GetPopupPosition()
{
    if (!tooltipTracking)
        return SliderFeature::GetPopupPosition();
    ISlider& slider = GetSlider();
    const float reference = slider.referenceHeight > 0 ? static_cast<float>(slider.referenceHeight) : 1.0f;
    const float ratio = Hovered() || slider.dragging ? hoverSizeRatio : 1.0f;
    const float length = std::round(static_cast<float>(slider.getHeight()) * faderSize * ratio / reference);
    const juce::Rectangle<float> thumb = slider.GetThumbBounds(SliderPosition(ShownId()), length);
    return {
        static_cast<int>(std::round(thumb.getRight() - slider.GetScale() * static_cast<float>(paddingWidth))),
        static_cast<int>(std::round(thumb.getY() + thumb.getHeight() / 2.0f))};
}

} // namespace Corvane::JuceCorvaneLib
