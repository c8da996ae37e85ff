// Painting and hit testing of the button: state images, the skin, the icon glyph and the knob.

#include "jucecorvanelib/src/widgets/buttons/Button.h"

#include "jucecorvanelib/src/CorvaneImageManager.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

namespace
{

bool HasVisiblePixel(const juce::Image& image)
{
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour(x, y).getAlpha() != 0)
                return true;
    return false;
}

bool IsSvg(const std::string& path)
{
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

} // namespace

std::string Button::StateImagePath(bool state) const
{
    if (!isEnabled() && !GetImagePath("img-disable").empty())
        return "img-disable";
    if (IsHovered())
        return state ? "img-hover-on" : "img-hover-off";
    return state ? "img-on" : "img-off";
}

juce::Image Button::GetStateImage(bool state) const
{
    const std::string name = StateImagePath(state);
    if (IsSvg(GetImagePath(name)))
        return {};
    return GetImage(name);
}

void Button::PaintContent(juce::Graphics& g)
{
    PaintButton(g);
}

void Button::PaintButton(juce::Graphics& g)
{
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    if (const juce::Image image = GetStateImage(toggleState); image.isValid())
    {
        g.drawImage(image, bounds);
        const juce::Colour hover = hoverDrawable.GetBackground().GetColour();
        if (IsHovered() && !isMouseButtonDown() && isEnabled() && hover.getAlpha() != 0)
        {
            g.setColour(hover);
            if (HasVisiblePixel(image))
                g.drawImage(image, bounds, juce::RectanglePlacement::stretchToFit, true);
            else
                g.fillRect(bounds);
        }
        if (!isEnabled())
        {
            g.setColour(juce::Colour(disabledOverlayColour));
            g.drawImage(image, bounds, juce::RectanglePlacement::stretchToFit, true);
        }
    }
    else if (const std::string path = GetImagePath(StateImagePath(toggleState)); IsSvg(path))
    {
        if (const juce::Drawable* svg = CSingleton<CorvaneImageManager>::getInstance()->GetDrawable(path))
        {
            std::unique_ptr<juce::Drawable> tinted = svg->createCopy();
            tinted->replaceColour(juce::Colour(0xFF000000u), GetTextLayer().GetTextColour());
            tinted->drawWithin(g, bounds, juce::RectanglePlacement::centred, 1.0f);
        }
    }
    ButtonBase::PaintContent(g);
    PaintIcon(g);
    PaintSwitch(g);
}

void Button::PaintDisabledOverlay(juce::Graphics& g)
{
    if (!GetImagePath(StateImagePath(toggleState)).empty())
        return;
    ButtonBase::PaintDisabledOverlay(g);
}

bool Button::hitTest(int x, int y)
{
    if (!ButtonBase::hitTest(x, y))
        return false;
    if (skipAlphaHitTest)
        return true;
    const juce::Image image = GetImage(toggleState ? "img-on" : "img-off");
    if (image.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        const int px = static_cast<int>(static_cast<double>(x) * image.getWidth() / getWidth());
        const int py = static_cast<int>(static_cast<double>(y) * image.getHeight() / getHeight());
        return image.getPixelAt(px, py).getAlpha() / 255.0f >= alphaHitTestThreshold;
    }
    const FilledDrawable& background = GetBackground();
    return background.HasColour() && background.GetColour().getAlpha() != 0;
}

// ---- Icon ----

void Button::LayoutIconAndText()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    if (!hasIcon || width <= 0.0f)
        return;
    if (icon.fontFollowsWidth && width * icon.fontRatio != iconFont.getHeight())
        SetIconFontHeight(width * icon.fontRatio);
    if (!icon.marginsRelative)
    {
        if (icon.marginBefore != -1.0f)
            icon.marginBefore /= width;
        if (icon.marginAfter != -1.0f)
            icon.marginAfter /= width;
        icon.marginsRelative = true;
    }
    if (!icon.automaticPlacement)
        return;
    icon.x = 0.0f;
    icon.y = 0.0f;
    icon.h = 1.0f;
    TextDrawable& text = GetTextLayer();
    juce::Rectangle<float> area = text.GetArea();
    const float scale = GetScale();
    if (!icon.text.empty())
    {
        const float glyph =
            std::ceil(iconFont.getStringWidthFloat(juce::String::fromUTF8(icon.text.c_str())));
        const float gw = glyph / width;
        if (GetText().empty())
        {
            icon.w = gw;
            icon.x = icon.marginBefore == -1.0f ? (1.0f - gw) / 2.0f : icon.marginBefore;
        }
        else if (icon.vertical)
        {
            icon.w = gw;
            icon.h = 0.5f;
            icon.x = 0.5f - gw / 2.0f;
            area = {0.0f, icon.textBeforeIcon ? 0.1f * height : 0.45f * height, width, height / 2.0f};
            icon.y = icon.textBeforeIcon ? 0.45f : 0.1f;
        }
        else
        {
            const float mb = icon.marginBefore == -1.0f ? 8.0f / width : icon.marginBefore;
            const float ma = icon.marginAfter == -1.0f ? 8.0f / width : icon.marginAfter;
            if (icon.textBeforeIcon)
            {
                icon.x = 1.0f - (ma + gw);
                icon.w = gw;
                area.setX(0.0f);
                area.setWidth((icon.x - mb) * width);
            }
            else
            {
                icon.w = std::min((1.0f - gw) / 2.0f, mb) + gw;
                area.setX((icon.w + ma) * width);
                area.setWidth(width - (area.getX() + scale * icon.textMarginAfter));
            }
        }
    }
    else
    {
        icon.w = 0.0f;
        area.setWidth(width - (area.getX() + scale * icon.textMarginAfter));
    }
    text.SetRelativeArea(area);
    if (hoverDrawable.GetTextLayer().GetArea() != area)
        hoverDrawable.GetTextLayer().SetRelativeArea(area);
    if (disabledDrawable.GetTextLayer().GetArea() != area)
        disabledDrawable.GetTextLayer().SetRelativeArea(area);
}

void Button::PaintIcon(juce::Graphics& g)
{
    if (!hasIcon || icon.text.empty())
        return;
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    juce::Colour colour;
    if (!isEnabled())
    {
        const TextDrawable& disabledText = disabledDrawable.GetTextLayer();
        const juce::Colour base =
            disabledText.HasTextColour() ? disabledText.GetTextColour() : GetTextColour();
        colour = base.overlaidWith(juce::Colour(disabledOverlayColour));
    }
    else
    {
        colour = GetTextColour();
        if (textColourHover != kUnset && IsHovered() && !(textColoursSet && toggleState))
            colour = juce::Colour(textColourHover);
    }
    const juce::Rectangle<float> area(icon.x * width, icon.y * height, icon.w * width, icon.h * height);
    const juce::Justification justification = (!icon.automaticPlacement || icon.vertical)
                                                  ? juce::Justification::centred
                                                  : juce::Justification::centredRight;
    juce::Graphics::ScopedSaveState state(g);
    if (icon.rotation > 0.0f)
        g.addTransform(juce::AffineTransform::rotation(icon.rotation, area.getCentreX(), area.getCentreY()));
    const juce::String text = juce::String::fromUTF8(icon.text.c_str());
    g.setColour(colour);
    g.setFont(iconFont);
    if (GetTextLayer().GetGlow())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText(iconFont, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             justification, 1);
        juce::Path path;
        glyphs.createPath(path);
        // A halo of strokes whose widths fall off as a Gaussian, widest first.
        const int n = static_cast<int>(std::floor(height / 2.0f));
        float covered = 0.0f;
        for (int i = n; i >= 0; --i)
        {
            const float target = std::exp(-std::pow(4.0f * static_cast<float>(i) / height, 2.0f));
            const float step = (target - covered) / (1.0f - covered);
            g.setColour(
                colour.withAlpha(static_cast<juce::uint8>(std::min(255, juce::roundToInt(18.0f * step)))));
            g.strokePath(path, juce::PathStrokeType(static_cast<float>(i + 1), juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
            covered += step * (1.0f - covered);
        }
        g.setColour(colour);
        g.fillPath(path);
    }
    else
        g.drawText(text, area.toNearestInt(), justification, false);
}

// ---- Switch ----

juce::Rectangle<float> Button::GetSwitchKnobArea(bool state) const
{
    const float scale = GetScale();
    const float w = switchKnob.width * scale;
    const float h = switchKnob.height * scale;
    const float spareX = static_cast<float>(getWidth()) - w;
    const float spareY = static_cast<float>(getHeight()) - h;
    const float m = std::min(spareX / 2.0f, spareY / 2.0f);
    juce::Point<float> corner;
    switch (state ? switchKnob.positionOn : switchKnob.positionOff)
    {
    case CvDrawable::kTop:
    case CvDrawable::kLeft:
        corner = {m, m};
        break;
    case CvDrawable::kBottom:
        corner = {m, spareY - m};
        break;
    case CvDrawable::kRight:
        corner = {spareX - m, m};
        break;
    default:
        break;
    }
    return {corner.x, corner.y, w, h};
}

void Button::PaintSwitch(juce::Graphics& g)
{
    if (!switchKnob.enabled)
        return;
    const float scale = GetScale();
    const juce::Rectangle<float> knob = GetSwitchKnobArea(toggleState);
    const juce::Colour fill(switchKnob.inactiveColourGiven && !toggleState ? switchKnob.inactiveColour
                                                                           : switchKnob.colour);
    const float border = switchKnob.borderThickness * scale;
    juce::Path shape;
    const Sides corners = GetRoundedCorners();
    if (corners != 0)
    {
        const float size = GetRoundedCornersSize();
        auto rounded = [corners](Sides a, Sides b) { return (corners & a) != 0 || (corners & b) != 0; };
        shape.addRoundedRectangle(knob.getX(), knob.getY(), knob.getWidth(), knob.getHeight(), size, size,
                                  rounded(kTop, kLeft), rounded(kTop, kRight), rounded(kBottom, kLeft),
                                  rounded(kBottom, kRight));
    }
    else
        shape.addRectangle(knob);
    if (switchKnob.shadowRadius > 0.0f)
    {
        const juce::DropShadow shadow(
            juce::Colour(switchKnob.shadowColour),
            std::max(1, static_cast<int>(switchKnob.shadowRadius * scale)),
            {static_cast<int>(switchKnob.shadowX * scale), static_cast<int>(switchKnob.shadowY * scale)});
        ShadowRenderer::DrawForPath(shadow, g, shape, false);
    }
    g.setColour(fill);
    g.fillPath(shape);
    if (border > 0.0f)
    {
        g.setColour(juce::Colour(switchKnob.borderColour));
        g.strokePath(shape, juce::PathStrokeType(border));
    }
}

} // namespace Corvane::JuceCorvaneLib
