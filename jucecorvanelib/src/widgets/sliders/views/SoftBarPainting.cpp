// How the bar paints itself and what feature mixins paint on it.

#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

namespace
{

bool IsSet(juce::Colour colour)
{
    return colour.getARGB() != DeclarativeUI::SmartComponent::kNoColour;
}

bool HasSegments(const juce::Path& path)
{
    juce::Path::Iterator it(path);
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::lineTo ||
            it.elementType == juce::Path::Iterator::quadraticTo ||
            it.elementType == juce::Path::Iterator::cubicTo)
            return true;
    }
    return false;
}

} // namespace

bool SoftBar::IsBarHovered() const
{
    if (hoverBehavior == 0)
        return hoverZone == 1;
    if (hoverBehavior == 1)
        return hoverZone == 2;
    return IsHovered() || dragging;
}

void SoftBar::DrawShadows(juce::Graphics& g, bool foregroundPass, float x, float y, float width, float height,
                          float corner) const
{
    const float scale = GetUIScale();
    for (const auto& [effect, position] :
         {std::pair<const ShadowEffect*, ShadowPosition>{&innerShadow, innerShadowPosition},
          std::pair<const ShadowEffect*, ShadowPosition>{&dropShadow, dropShadowPosition}})
    {
        const bool passMatches = position == ShadowAll || (position == ShadowForeground && foregroundPass) ||
                                 (position == ShadowBackground && !foregroundPass);
        if (!effect->enabled || !passMatches)
            continue;
        const int radius = static_cast<int>(effect->radius * scale);
        if (effect->colour.isTransparent() || radius <= 0)
            continue;
        juce::Path path;
        path.addRoundedRectangle(x, y, width, height, corner);
        if (!HasSegments(path))
            continue;
        const juce::Point<int> offset(static_cast<int>(static_cast<float>(effect->offset.x) * scale),
                                      static_cast<int>(static_cast<float>(effect->offset.y) * scale));
        ShadowRenderer::DrawForPath(juce::DropShadow(effect->colour, radius, offset), g, path,
                                    effect == &innerShadow);
    }
}

void SoftBar::PaintContent(juce::Graphics& g)
{
    const bool horizontal = dragDirection == Horizontal;
    float v = 0.0f;
    if (HasControllers())
    {
        const std::uint32_t shown = ShownParamId();
        v = shown != kNoParam ? std::max(0.0f, PositionOf(shown)) : 0.0f;
    }
    const juce::Rectangle<float> inner = InnerRectangle();
    const float x0 = inner.getX(), y0 = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float corner = CornerSize();
    const bool drawRizovi = IsSet(rizoviColour) && rizoviThickness > 0.0f;
    const bool hovered = IsBarHovered();
    const CvDrawable& skin = GetCurrentDrawable();
    const juce::Colour hoverColour = GetHoverDrawable().GetBackground().GetColour();
    const juce::Colour trackColour = skin.GetBackground().GetColour();
    const bool hoverGiven = IsSet(hoverColour) && hoverColour != CvDrawable::GetBackground().GetColour();

    // Track, twice: the second pass shows the handle hover of another parameter.
    g.setColour(hovered && hoverGiven ? hoverColour : trackColour);
    g.fillRoundedRectangle(inner, corner);
    DrawShadows(g, false, x0, y0, iw, ih, corner);
    if (iw > 0.0f && ih > 0.0f)
    {
        g.setColour(hoverZone == 2 && hoverGiven ? hoverColour : trackColour);
        g.fillRoundedRectangle(inner, corner);
        DrawShadows(g, false, x0, y0, iw, ih, corner);
    }

    // The bar's fill: a colour, the layer's gradient, or a gradient of its own.
    const FilledDrawable& fg = skin.GetForeground();
    const juce::Colour barColour = hovered && IsSet(barHoverColour) ? barHoverColour : fg.GetColour();
    juce::FillType fill(barColour);
    if (fg.IsGradientEnabled())
    {
        const Gradient& gradient = fg.GetGradient();
        if (!gradient.colours.empty())
        {
            fill = juce::FillType(gradient.ToColourGradient(inner, juce::Colour(kNoColour)));
        }
        else
        {
            juce::Point<float> p1, p2;
            juce::Colour c2;
            if (horizontal)
            {
                p1 = {x0 + iw, y0};
                p2 = {x0, y0};
                c2 = juce::Colour(kNoColour);
            }
            else
            {
                p1 = {x0, y0 + ih};
                p2 = {x0, y0};
                c2 = fg.GetColour().withAlpha(static_cast<juce::uint8>(0x33));
            }
            if (reverseBarDrawing)
                std::swap(p1, p2);
            juce::ColourGradient own(barColour, p1, c2, p2, false);
            const float s = skin.GetBackground().GetGradient().size;
            if (s > 0.0f && s < 1.0f)
            {
                const float exponent = std::min(1.0f / s, 8.0f);
                for (float p : {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f})
                {
                    const double a =
                        std::pow(2.0, -static_cast<double>(exponent) * std::log2(1.0 / (1.0 - p)));
                    const int alpha = a <= 0.0   ? 0
                                      : a >= 1.0 ? 255
                                                 : static_cast<int>(std::lround(255.0 * a));
                    own.addColour(static_cast<double>(p),
                                  barColour.withAlpha(static_cast<juce::uint8>(alpha)));
                }
            }
            fill = juce::FillType(own);
        }
    }
    g.setFillType(fill);

    if (viewDisplayState != 2)
    {
        juce::Rectangle<float> bar;
        if (bipolar)
        {
            juce::Path path;
            if (horizontal)
            {
                const float length = iw * std::fabs(v - 0.5f);
                bar = {v <= 0.5f ? cx - length : cx, y0, length, ih};
                const bool left = v <= 0.5f || !drawRizovi, right = v > 0.5f || !drawRizovi;
                path.addRoundedRectangle(bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), corner,
                                         corner, left, right, left, right);
            }
            else
            {
                const float length = ih * std::fabs(v - 0.5f);
                bar = {x0, v > 0.5f ? cy - length : cy, iw, length};
                const bool top = v > 0.5f || !drawRizovi, bottom = v <= 0.5f || !drawRizovi;
                path.addRoundedRectangle(bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), corner,
                                         corner, top, top, bottom, bottom);
            }
            if (!g.getClipBounds().isEmpty() && HasSegments(path))
                g.fillPath(path);
        }
        else
        {
            if (horizontal)
            {
                const float length = v * iw;
                bar = reverseBarDrawing ? juce::Rectangle<float>(x0 + length, y0, iw - length, ih)
                                        : juce::Rectangle<float>(x0, y0, length, ih);
            }
            else
            {
                const float length = v * ih;
                bar = reverseBarDrawing ? juce::Rectangle<float>(x0, y0 + length, iw, ih - length)
                                        : juce::Rectangle<float>(x0, y0 + ih - length, iw, length);
            }
            g.fillRoundedRectangle(bar, corner);
        }
        DrawShadows(g, true, bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), corner);
    }

    // The centre line (invisible while its colour is not set).
    g.setColour(rizoviColour);
    const float t = rizoviThickness * GetUIScale();
    if (horizontal)
        g.fillRoundedRectangle(cx - t / 2.0f, innerRizovi ? y0 : 0.0f, t, innerRizovi ? ih : h, corner);
    else
        g.fillRoundedRectangle(innerRizovi ? x0 : 0.0f, cy - t / 2.0f, innerRizovi ? iw : w, t, corner);

    // Border of the track.
    const StrokeDrawable& border = skin.GetBorder();
    const juce::Colour borderColour =
        hoverZone == 1 && IsSet(borderHoverColour) ? borderHoverColour : border.GetColour();
    float thickness = 0.0f;
    if (skin.IsBorderEnabled())
    {
        thickness = border.GetThickness();
        if (thickness > 0.0f)
            thickness = std::max(thickness, 0.1f);
    }
    if (thickness > 0.0f)
        skin.DrawBorderWithColour(g, borderColour, inner, thickness);

    if (Reacts() && HasControllers())
    {
        const std::uint32_t shown = ShownParamId();
        if (shown != kNoParam && GetMidiAssignable(shown).DrawMidiLearnOverlay(g))
            g.fillRect(inner);
    }
    if (!isEnabled() && disabledOverlayColour != kNoColour)
    {
        g.setColour(juce::Colour(disabledOverlayColour));
        g.fillRect(inner);
    }
}

void SoftBar::PaintValueHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, bool bothWays,
                             float position, float extent)
{
    g.setColour(base.overlaidWith(overlay));
    if (extent != 0.0f)
    {
        DrawSpanSegment(g, position, extent, spanThickness);
        if (bothWays)
            DrawSpanSegment(g, position, -extent,
                            bipolarEqualThickness ? spanThickness : spanThickness * 0.5f);
    }
    else if (spanGap == 0.0f)
    {
        PaintMarkerHook(g, base, overlay, kNoParam, position);
    }
    if (showSpanOutline)
    {
        const juce::Rectangle<float> r = InnerRectangle();
        const float gap = extent > 0.0f ? 0.0f : spanGap * 0.5f * GetUIScale();
        const float left = r.getX() + r.getWidth() * position - gap;
        const float right = r.getX() + r.getWidth() * (position + extent) + gap;
        const float y = r.getY() + r.getHeight() / 2.0f - 0.5f;
        if (left > r.getX())
            g.fillRect(r.getX(), y, left - r.getX(), 1.0f);
        if (right < r.getRight())
            g.fillRect(right, y, r.getRight() - right, 1.0f);
    }
}

void SoftBar::DrawSpanSegment(juce::Graphics& g, float a, float b, float c) const
{
    const bool horizontal = dragDirection == Horizontal;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float W = horizontal ? w * innerWidth : w * innerWidth * c;
    const float H = horizontal ? h * innerHeight * c : h * innerHeight;
    const float X = (w - W) / 2.0f, Y = (h - H) / 2.0f;
    const float travel = horizontal ? W : H;
    const float t = travel != 0.0f ? GetUIScale() * spanGap * 0.5f / travel : 0.0f;
    const float e = b > 0.0f ? std::max(b - t, 0.01f) : std::min(b + t, -0.01f);
    const float s = (b > 0.0f ? a + t : a - t) + std::min(e, 0.0f);
    const float l = std::fabs(e);
    if (horizontal)
    {
        const float left = std::clamp(s * W, 0.0f, W), right = std::clamp((s + l) * W, 0.0f, W);
        g.fillRoundedRectangle(X + left, Y, right - left, H, CornerSize());
    }
    else
    {
        const float top = std::clamp((1.0f - s - l) * H, 0.0f, H),
                    bottom = std::clamp((1.0f - s) * H, 0.0f, H);
        g.fillRoundedRectangle(X, Y + top, W, bottom - top, CornerSize());
    }
}

void SoftBar::PaintRangeHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, int, float from,
                             float to)
{
    const juce::Rectangle<float> r = InnerRectangle();
    if (from > to || r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    from = std::clamp(from, 0.0f, 1.0f);
    to = std::clamp(to, 0.0f, 1.0f);
    float thickness = GetCurrentDrawable().GetBorder().GetThickness();
    thickness = thickness > 0.0f ? std::max(thickness, 0.1f) : 1.0f;
    juce::Colour colour = base.overlaidWith(overlay);
    if (!isEnabled())
        colour = colour.overlaidWith(juce::Colour(disabledOverlayColour));
    g.setColour(colour);
    if (dragDirection == Horizontal)
        g.drawRect(juce::Rectangle<float>(r.getX() + from * r.getWidth(), r.getY(),
                                          (to - from) * r.getWidth(), r.getHeight()),
                   thickness);
    else
        g.drawRect(juce::Rectangle<float>(r.getX(), r.getY() + (1.0f - to) * r.getHeight(), r.getWidth(),
                                          (to - from) * r.getHeight()),
                   thickness);
}

void SoftBar::PaintMarkerHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, std::uint32_t,
                              float position)
{
    const juce::Rectangle<float> r = InnerRectangle();
    const float p = std::clamp(position, 0.0f, 1.0f);
    const float t = markerSize * GetUIScale();
    const juce::Rectangle<float> marker =
        dragDirection == Horizontal
            ? juce::Rectangle<float>(r.getX() + (r.getWidth() - t) * p, r.getY(), t, r.getHeight())
            : juce::Rectangle<float>(r.getX(), r.getY() + (r.getHeight() - t) * (1.0f - p), r.getWidth(), t);
    g.setColour(base.overlaidWith(overlay));
    g.fillRoundedRectangle(marker,
                           std::min(std::min(marker.getWidth(), marker.getHeight()) / 2.0f, CornerSize()));
}

void SoftBar::RepaintArea(float position1, float position2)
{
    const juce::Rectangle<float> r = InnerRectangle();
    const float t = markerSize * GetUIScale();
    for (float position : {position1, position2})
    {
        const float p = std::clamp(position, 0.0f, 1.0f);
        const juce::Rectangle<float> marker =
            dragDirection == Horizontal
                ? juce::Rectangle<float>(r.getX() + (r.getWidth() - t) * p, r.getY(), t, r.getHeight())
                : juce::Rectangle<float>(r.getX(), r.getY() + (r.getHeight() - t) * (1.0f - p), r.getWidth(),
                                         t);
        const juce::Rectangle<int> area =
            marker.getSmallestIntegerContainer().getIntersection(getLocalBounds());
        if (area.getWidth() != 0 && area.getHeight() != 0)
            repaint(area);
    }
}

void SoftBar::PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base,
                              juce::Colour overlay, std::uint32_t paramId)
{
    if (region.from > region.to)
        return;
    const juce::Rectangle<float> r = InnerRectangle();
    const auto alphaOf = [&base](float factor) {
        return static_cast<juce::uint8>(
            std::min(255, static_cast<int>(std::lround(base.getAlpha() * factor))));
    };
    const juce::Colour start = base.withAlpha(alphaOf(region.startAlpha));
    const juce::Colour end = base.withAlpha(alphaOf(region.endAlpha));
    juce::Rectangle<float> segment;
    juce::ColourGradient gradient;
    if (dragDirection == Horizontal)
    {
        const float iw = r.getWidth();
        const float s = std::min(region.from * iw, iw);
        const float length = (iw - s) - std::min((1.0f - region.to) * iw, iw - s);
        segment = {r.getX() + s, r.getY(), length, r.getHeight()};
        gradient =
            juce::ColourGradient(start, segment.getX(), r.getY(), end, segment.getRight(), r.getY(), false);
    }
    else
    {
        const float ih = r.getHeight();
        const float bottom = ih - std::min(region.from * ih, ih);
        const float top = std::min((1.0f - region.to) * ih, bottom);
        segment = {r.getX(), r.getY() + top, r.getWidth(), bottom - top};
        gradient =
            juce::ColourGradient(start, r.getX(), r.getY() + bottom, end, r.getX(), r.getY() + top, false);
    }
    g.setGradientFill(gradient);
    g.fillRoundedRectangle(segment,
                           std::min(std::min(segment.getWidth(), segment.getHeight()) / 2.0f, CornerSize()));
    PaintMarkerHook(g, base, overlay, paramId, region.marker);
}

} // namespace Corvane::JuceCorvaneLib
