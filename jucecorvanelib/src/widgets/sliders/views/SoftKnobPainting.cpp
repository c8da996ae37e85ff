// How the knob paints itself and what feature mixins paint on its ring.

#include "jucecorvanelib/src/CvLookAndFeel.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

namespace
{

constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

bool IsSet(juce::Colour colour)
{
    return colour.getARGB() != DeclarativeUI::SmartComponent::kNoColour;
}

bool HasSegments(const juce::Path& path)
{
    juce::Path::Iterator it(path);
    while (it.next())
    {
        if (it.elementType != juce::Path::Iterator::startNewSubPath &&
            it.elementType != juce::Path::Iterator::closePath)
            return true;
    }
    return false;
}

juce::Point<float> PointAt(juce::Point<float> centre, float theta, float distance)
{
    return {centre.x + distance * std::sin(theta), centre.y - distance * std::cos(theta)};
}

// A closed circle of four cubic curves.
juce::Path Circle(juce::Point<float> centre, float radius, float control)
{
    juce::Path path;
    const float k = control;
    const float x = centre.x, y = centre.y, r = radius;
    path.startNewSubPath(x, y - r);
    path.cubicTo(x + k, y - r, x + r, y - k, x + r, y);
    path.cubicTo(x + r, y + k, x + k, y + r, x, y + r);
    path.cubicTo(x - k, y + r, x - r, y + k, x - r, y);
    path.cubicTo(x - r, y - k, x - k, y - r, x, y - r);
    path.closeSubPath();
    return path;
}

juce::Path OpenArc(juce::Point<float> centre, float radius, float from, float to)
{
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    return arc;
}

} // namespace

juce::Colour SoftKnob::LearnHighlight()
{
    if (!Reacts() || !HasControllers())
        return juce::Colour(kNoColour);
    const std::uint32_t shown = ShownParamId();
    return shown == kNoParam ? juce::Colour(kNoColour)
                             : juce::Colour(GetMidiAssignable(shown).GetMidiLearnColour());
}

juce::Colour SoftKnob::WithDisabledOverlay(juce::Colour colour) const
{
    const juce::Colour disabled(disabledOverlayColour);
    if (isEnabled() || disabled.getAlpha() == 0 || disabledOverlayColour == kNoColour)
        return colour;
    return colour.getAlpha() == 0 ? disabled : colour.overlaidWith(disabled);
}

void SoftKnob::AddRingSegment(juce::Path& path, float x, float y, float w, float h, float fromAngle,
                              float toAngle, float innerProportion)
{
    path.addPieSegment(x, y, w, h, fromAngle, toAngle, innerProportion);
}

void SoftKnob::DrawArcShadows(juce::Graphics& g, juce::Colour colour, const juce::Path& arc, float width,
                              juce::PathStrokeType::EndCapStyle ends)
{
    const juce::Colour base = CvDrawable::GetForeground().GetColour();
    const float scale = GetUIScale();
    for (const auto& [effect, position] :
         {std::pair<const ShadowEffect*, RingShadowPosition>{&ringInnerShadow, ringInnerShadowPosition},
          std::pair<const ShadowEffect*, RingShadowPosition>{&ringDropShadow, ringDropShadowPosition}})
    {
        const bool allowed = position == RingShadowAll ||
                             (position == RingShadowForeground && colour == base) ||
                             (position == RingShadowBackground && colour != base);
        const int radius = static_cast<int>(effect->radius * scale);
        if (!allowed || !effect->enabled || effect->colour.isTransparent() || radius <= 0)
            continue;
        juce::Path outline;
        juce::PathStrokeType(width, juce::PathStrokeType::mitered, ends).createStrokedPath(outline, arc);
        if (!HasSegments(outline))
            continue;
        const juce::Point<int> offset(static_cast<int>(static_cast<float>(effect->offset.x) * scale),
                                      static_cast<int>(static_cast<float>(effect->offset.y) * scale));
        ShadowRenderer::DrawForPath(juce::DropShadow(effect->colour, radius, offset), g, outline,
                                    effect->inner);
    }
}

void SoftKnob::DrawRingArc(juce::Graphics& g, juce::Colour colour, bool fill, bool clampToTravel,
                           const Gradient* gradient, float start, float length, float f, float t,
                           float strokeWidth, float glow, bool gradientFit)
{
    if (f <= 0.0f || colour.isTransparent())
        return;
    const float s0 = start + std::min(length, 0.0f);
    const float L = std::fabs(length);
    const bool fullCircle = std::fabs(angle - juce::MathConstants<float>::pi) < 0.001f &&
                            std::fabs(leftAngle - juce::MathConstants<float>::pi) < 0.001f;
    float a0 = AngleOf(s0), a1 = AngleOf(s0 + L);
    if (clampToTravel && !(fullCircle && valueWrap))
    {
        a0 = std::clamp(a0, -leftAngle, angle);
        a1 = std::clamp(a1, -leftAngle, angle);
    }
    if (!ringDiscrete && a0 == a1)
        return;
    const float h = HalfSize();
    const float r = h * RadiusFactor();
    const float R = r * f;
    const float q =
        referenceHeight > 0 ? static_cast<float>(getHeight()) / static_cast<float>(referenceHeight) : 1.0f;
    const juce::Point<float> c(static_cast<float>(getWidth()) * 0.5f, static_cast<float>(getHeight()) * 0.5f);
    auto* lookAndFeel = CSingleton<CvLookAndFeel>::getInstance();

    const auto setFill = [&]
    {
        if (gradient != nullptr && !gradient->colours.empty())
        {
            juce::ColourGradient converted = gradient->ToColourGradient(getLocalBounds().toFloat(), colour);
            if (gradientFit && gradient->type != GradientType::Angular)
            {
                converted.point1 = PointAt(c, length < 0.0f ? a1 : a0, R);
                converted.point2 = PointAt(c, length < 0.0f ? a0 : a1, R);
            }
            g.setGradientFill(converted);
        }
        else
        {
            g.setColour(colour);
        }
    };
    setFill();

    if (ringDiscrete)
    {
        const float D = ringDiscreteDotSize * q;
        int N = ringDiscreteValueCount;
        if (N == 0 && HasControllers() && ShownParamId() != kNoParam)
            N = ControllerOf(ShownParamId()).GetDiscreteValueCount();
        const float step = N > 1 ? 1.0f / static_cast<float>(N - 1) : 1.0f;
        juce::Path dots;
        if (s0 + L >= 0.0f)
        {
            for (int i = 0;; ++i)
            {
                const float p = static_cast<float>(i) * step;
                if (p > s0 + L + 1e-6f)
                    break;
                dots.addPath(Circle(PointAt(c, AngleOf(p), R), D / 2.0f, 0.275f * D));
                if (N <= 1)
                    break;
            }
        }
        g.fillPath(dots);
    }
    else if (ringRoundedCorners)
    {
        const juce::Path arc = OpenArc(c, R * (1.0f - t / (2.0f * f)), a0, a1);
        const float width = R * t;
        const juce::PathStrokeType stroke(width, juce::PathStrokeType::mitered,
                                          juce::PathStrokeType::rounded);
        if (glow > 0.0f)
        {
            lookAndFeel->StrokePathWithGlow(g, arc, colour, stroke, width + glow * q);
            setFill();
        }
        g.strokePath(arc, stroke);
        DrawArcShadows(g, colour, arc, width, juce::PathStrokeType::rounded);
    }
    else
    {
        juce::Path band;
        AddRingSegment(band, c.x - R, c.y - R, 2.0f * R, 2.0f * R, a0, a1, 1.0f - t / f);
        if (fill)
        {
            if (glow > 0.0f)
            {
                lookAndFeel->FillPathWithGlow(g, band, colour, glow * q);
                setFill();
            }
            g.fillPath(band);
        }
        else
        {
            if (glow > 0.0f)
                lookAndFeel->StrokePathWithGlow(g, band, colour, strokeWidth, glow * q);
            g.strokePath(band, juce::PathStrokeType(strokeWidth, juce::PathStrokeType::mitered,
                                                    juce::PathStrokeType::butt));
        }
        DrawArcShadows(g, colour, OpenArc(c, R * (1.0f - t / (2.0f * f)), a0, a1), R * t,
                       juce::PathStrokeType::butt);
    }

    if (valueWrap && !fullCircle)
    {
        if (s0 < 0.0f)
            DrawRingArc(g, colour, true, true, nullptr, s0 + 1.0f, -s0, f, t, 1.0f, 0.0f, false);
        else if (s0 + L > 1.0f)
            DrawRingArc(g, colour, true, true, nullptr, 0.0f, s0 + L - 1.0f, f, t, 1.0f, 0.0f, false);
    }
}

void SoftKnob::PaintBackgroundImage(juce::Graphics& g)
{
    const juce::Image image = GetImage("bg-image");
    if (image.isValid())
        g.drawImage(image, getLocalBounds().toFloat());
}

void SoftKnob::PaintRing(juce::Graphics& g)
{
    const float T = RingThickness();
    const float span = backgroundSpanMax - backgroundSpanMin;
    const float o = ringOutlineThickness;
    if (o > 0.0f)
    {
        if (ringOutline3D)
        {
            Gradient threeD;
            threeD.type = GradientType::Angular;
            const float g0 = std::clamp(AngleOf(backgroundSpanMin), -leftAngle, angle) / kTwoPi + 0.5f;
            const float g1 = std::clamp(AngleOf(backgroundSpanMax), -leftAngle, angle) / kTwoPi + 0.5f;
            const juce::Colour none = ringOutlineColour.withAlpha(0.0f);
            threeD.colours = {{0.0f, ringOutlineColour},
                              {g0, ringOutlineColour},
                              {g0 + (g1 - g0) / 4.0f, none},
                              {g0 + (g1 - g0) / 2.0f, ringOutlineColour},
                              {g0 + 3.0f * (g1 - g0) / 4.0f, none},
                              {g1, ringOutlineColour},
                              {1.0f, ringOutlineColour}};
            DrawRingArc(g, ringOutlineColour, true, true, &threeD, backgroundSpanMin, 0.75f * span, 1.0f,
                        o + T, 1.0f, 0.0f, false);
            DrawRingArc(g, ringOutlineColour, true, true, &threeD, backgroundSpanMin + 0.75f * span,
                        0.25f * span, o + 1.0f, T + o, 1.0f, 0.0f, false);
        }
        else
        {
            DrawRingArc(g, ringOutlineColour, true, true, nullptr, backgroundSpanMin, span, 1.0f, o + T, 1.0f,
                        0.0f, false);
            DrawRingArc(g, ringOutlineColour, true, true, nullptr, backgroundSpanMin, span, 1.0f + o, T, 1.0f,
                        0.0f, false);
        }
    }
    DrawRingArc(g, GetCurrentDrawable().GetBackground().GetColour(), true, true, nullptr, backgroundSpanMin,
                span, 1.0f, T, 1.0f, 0.0f, false);
}

void SoftKnob::PaintContent(juce::Graphics& g)
{
    PaintBackgroundImage(g);
    const float T = RingThickness();
    if (IsSet(maxAngleColour))
    {
        DrawRingArc(g, maxAngleColour, true, false, nullptr, 0.0f, 0.016f, 1.15f + 1.5f * T, 1.5f * T, 1.0f,
                    0.0f, false);
        DrawRingArc(g, maxAngleColour, true, false, nullptr, 0.984f, 0.016f, 1.15f + 1.5f * T, 1.5f * T, 1.0f,
                    0.0f, false);
    }
    const bool hovered = IsKnobHovered();
    const bool hoverActive = hovered && isEnabled();
    const bool rizoviHover = hoverActive && pointerZone != 1;
    const juce::Colour rizoviInUse = hovered ? rizoviHoverColour : rizoviColour;

    const auto layer = [&](RizoviShadowPosition where)
    {
        if (rizoviShadowPosition == where)
            PaintRizoviShadow(g, hovered);
        if (rizoviPosition == where)
            PaintRizovi(g, rizoviHover);
    };
    layer(UnderEverything);
    PaintRizoviOutlines(g, hovered, rizoviInUse);
    layer(OverOutlines);
    PaintRing(g);

    const CvDrawable& skin = GetCurrentDrawable();
    if (skin.IsBorderEnabled())
    {
        float width = skin.GetBorder().GetThickness();
        if (width > 0.0f && width < 0.1f)
            width = 0.1f;
        juce::Colour colour = skin.GetBorder().GetColour();
        if (hovered && Reacts() && pointerZone != 0 && IsSet(borderHoverColour))
            colour = borderHoverColour;
        if (!colour.isTransparent())
            DrawRingArc(g, colour, false, true, nullptr, 0.0f, 1.0f, 1.0f, T, width, 0.0f, false);
    }

    const float v = ShownValue();
    if (viewDisplayState != 2)
    {
        const juce::Colour span =
            hovered && IsSet(ringHoverColour) ? ringHoverColour : skin.GetForeground().GetColour();
        const bool useGradient = CvDrawable::GetForeground().IsGradientEnabled();
        const Gradient* gradient = useGradient ? &ringGradient : nullptr;
        const float glow = spanGlow;
        if (bipolar)
            DrawRingArc(g, span, true, true, gradient, 0.5f, v - 0.5f, 1.0f, T, 1.0f, glow, ringGradientFit);
        else if (reverseRingDrawing)
            DrawRingArc(g, span, true, true, gradient, 1.0f, v - 1.0f, 1.0f, T, 1.0f, glow, ringGradientFit);
        else
            DrawRingArc(g, span, true, true, gradient, 0.0f, v, 1.0f, T, 1.0f, glow, ringGradientFit);
    }

    juce::Colour tint = LearnHighlight();
    const juce::Colour hoverColour = GetHoverDrawable().GetBackground().GetColour();
    const bool hoverGiven = IsSet(hoverColour) && hoverColour != CvDrawable::GetBackground().GetColour();
    if (hoverActive && (pointerZone == 2 || (pointerZone == 1 && hoverColourOnRing)) && hoverGiven)
        tint = IsSet(tint) ? hoverColour.overlaidWith(tint) : hoverColour;
    if (!IsSet(tint))
        tint = juce::Colour(0x00000000u);
    tint = WithDisabledOverlay(tint);
    if (tint.getAlpha() > 0 && (CvDrawable::GetForeground().GetColour().getAlpha() > 0 ||
                                skin.GetBackground().GetColour().getAlpha() > 0))
        DrawRingArc(g, tint, true, true, nullptr, 0.0f, 1.0f, 1.0f, T, 1.0f, 0.0f, false);

    layer(OverOutlinesRing);
}

void SoftKnob::PaintRizoviShadow(juce::Graphics& g, bool hovered)
{
    if (!(rizoviShadow || (hovered && rizoviHoverShadow)))
        return;
    const float scale = GetUIScale();
    const float c = HalfSize() * RadiusFactor() * RizoviSize();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    const int dx = juce::roundToInt(shadowOffsetXFactor * scale);
    const int dy = juce::roundToInt(shadowOffsetYFactor * scale);
    const int radius =
        rizoviShadowSize > 0.0f ? static_cast<int>(rizoviShadowSize * scale) : std::max(1, (dx + dy) / 2);
    ShadowRenderer::DrawForPath(
        juce::DropShadow(hovered ? shadowHoverColour : shadowColour, radius, {dx, dy}), g,
        Circle(centre, c, 0.55f * c), false);
}

std::pair<juce::Colour, juce::Colour> SoftKnob::OutlineGradientColours(const Outline& o, juce::Colour base)
{
    const float B = 1.0f / (o.contrast + 1.0f);
    const auto channel = [](float value)
    { return static_cast<juce::uint8>(std::clamp(value, 0.0f, 255.0f)); };
    juce::Colour start = o.startColour, end = o.endColour;
    if (!IsSet(start))
        start = juce::Colour(channel(255.0f - (255.0f - base.getRed()) * B),
                             channel(255.0f - (255.0f - base.getGreen()) * B),
                             channel(255.0f - (255.0f - base.getBlue()) * B), base.getAlpha());
    if (!IsSet(end))
        end = juce::Colour(channel(base.getRed() * B), channel(base.getGreen() * B),
                           channel(base.getBlue() * B), base.getAlpha());
    return {start, end};
}

void SoftKnob::DrawRizoviOutline(juce::Graphics& g, const Outline& o, juce::Colour base, bool hovered)
{
    const float c = HalfSize() * RadiusFactor() * RizoviSize();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    if (o.gradient)
    {
        const auto [start, end] = OutlineGradientColours(o, base);
        const float u = o.followsValue ? ShownValue() : 0.5f;
        const float phi =
            std::clamp(AngleOf(u), -leftAngle, angle) + o.gradientAngle * juce::MathConstants<float>::pi;
        g.setGradientFill(juce::ColourGradient(end, PointAt(centre, phi + juce::MathConstants<float>::pi, c),
                                               start, PointAt(centre, phi, c), false));
    }
    else
    {
        g.setColour(hovered ? o.hoverColour : o.colour);
    }
    g.strokePath(Circle(centre, c, 0.55f * c), juce::PathStrokeType(o.thickness * c));
}

void SoftKnob::PaintRizoviOutlines(juce::Graphics& g, bool hovered, juce::Colour base)
{
    const float k = outline.thickness, u = outerOutline.thickness, e = extraOutline.thickness;
    if (e > 0.0f)
    {
        Outline wide = extraOutline;
        wide.thickness = e + u + k;
        DrawRizoviOutline(g, wide, base, hovered);
    }
    if (u > 0.0f)
    {
        Outline wide = outerOutline;
        wide.thickness = u + k;
        DrawRizoviOutline(g, wide, base, hovered);
    }
}

void SoftKnob::PaintRizovi(juce::Graphics& g, bool rizoviHover)
{
    if (!rizoviShown)
        return;
    const juce::Colour highlight = LearnHighlight();
    juce::Colour fill = rizoviHover ? rizoviHoverColour : rizoviColour;
    bool drawDisc = true;
    if (fill.getAlpha() > 0)
    {
        if (IsSet(highlight))
            fill = fill.overlaidWith(highlight);
    }
    else
    {
        const bool visibleStop =
            std::any_of(rizoviGradient.colours.begin(), rizoviGradient.colours.end(),
                        [](const Gradient::ColourStop& stop) { return stop.colour.getAlpha() > 0; });
        if (!rizoviGradientEnabled || !visibleStop)
            drawDisc = false;
        else
            fill = IsSet(highlight) ? highlight : juce::Colour(0x00000000u);
    }
    fill = WithDisabledOverlay(fill);
    const float c = HalfSize() * RadiusFactor() * RizoviSize();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    if (drawDisc)
    {
        const juce::Path disc = Circle(centre, c, 0.55f * c);
        const juce::Rectangle<float> square(centre.x - c, centre.y - c, 2.0f * c, 2.0f * c);
        if (rizoviGradientEnabled)
            rizoviGradient.SetFill(g, square, fill, square);
        else
            g.setColour(fill);
        g.fillPath(disc);
        if (rizoviNoise)
        {
            const juce::Image noise = GetImage("rizovi-noise-texture");
            if (noise.isValid())
            {
                juce::Graphics::ScopedSaveState state(g);
                g.reduceClipRegion(disc);
                g.setOpacity(rizoviNoiseAlpha);
                g.drawImage(noise, square);
            }
        }
        if (outline.thickness > 0.0f)
            DrawRizoviOutline(g, outline, fill, rizoviHover);
    }
    PaintRizoviText(g);
    PaintRizoviValue(g, highlight);
}

void SoftKnob::PaintRizoviText(juce::Graphics& g)
{
    if (!rizoviTextDisplay)
        return;
    const float scale = GetUIScale();
    juce::Font font = rizoviTextFont.withHeight(rizoviTextSize < 0.0f ? static_cast<float>(getWidth())
                                                                      : rizoviTextSize * scale);
    juce::Graphics::ScopedSaveState state(g);
    g.setColour(rizoviTextColour);
    g.setFont(font);
    std::string text = rizoviText;
    if (rizoviTextShowsValue && HasControllers())
        text = GetValueDisplayText(ShownParamId(), rizoviTextValueMapping, false, 2);
    if (rizoviTextAutoRotate)
        g.addTransform(juce::AffineTransform::rotation(std::clamp(AngleOf(ShownValue()), -leftAngle, angle),
                                                       static_cast<float>(getWidth()) * 0.5f,
                                                       static_cast<float>(getHeight()) * 0.5f));
    const float fontHeight = font.getHeight();
    g.drawText(juce::String(juce::CharPointer_UTF8(text.c_str())),
               juce::Rectangle<float>(0.0f, (static_cast<float>(getHeight()) - fontHeight) / 2.0f,
                                      static_cast<float>(getWidth()), fontHeight),
               juce::Justification::centred, false);
}

void SoftKnob::PaintRizoviValue(juce::Graphics& g, juce::Colour highlight)
{
    if (!IsSet(rizoviValueColour))
        return;
    const float v = ShownValue();
    const float cPrime = 1.05f * RizoviSize() * RadiusFactor() * HalfSize();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    const float theta = AngleOf(v);
    if (rizoviValueAsIcon)
    {
        const float scale = GetUIScale();
        const juce::Font font = rizoviValueIconFont.withHeight(
            rizoviValueIconSize < 0.0f ? static_cast<float>(getWidth()) : rizoviValueIconSize * scale);
        const juce::Point<float> anchor = PointAt(centre, theta, rizoviValueIconPosition * cPrime);
        juce::Graphics::ScopedSaveState state(g);
        g.addTransform(
            juce::AffineTransform::rotation(std::clamp(theta, -leftAngle, angle), anchor.x, anchor.y));
        g.setColour(rizoviValueIconColour);
        g.setFont(font);
        const float side = font.getHeight();
        g.drawText(juce::String(juce::CharPointer_UTF8(rizoviValueIconText.c_str())),
                   juce::Rectangle<float>(side, side).withCentre(anchor), juce::Justification::centred,
                   false);
        return;
    }
    juce::Colour colour = v >= 0.5f
                              ? rizoviValueColour.interpolatedWith(rizoviValueMaxColour, 2.0f * v - 1.0f)
                              : rizoviValueColour.interpolatedWith(rizoviValueMinColour, 1.0f - 2.0f * v);
    if (IsSet(highlight))
        colour = colour.getAlpha() == 0 ? highlight : colour.overlaidWith(highlight);
    colour = WithDisabledOverlay(colour);
    juce::Path needle;
    needle.startNewSubPath(PointAt(centre, theta, (1.0f - rizoviValueStart) * cPrime));
    needle.lineTo(PointAt(centre, theta, (1.0f - (rizoviValueStart + rizoviValueWidth)) * cPrime));
    const auto ends = roundedRizoviValue ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt;
    g.setColour(colour);
    g.strokePath(needle,
                 juce::PathStrokeType(rizoviValueThickness * cPrime, juce::PathStrokeType::mitered, ends));
    const int radius = static_cast<int>(rizoviValueDropShadow.radius * GetUIScale());
    if (rizoviValueDropShadow.enabled && radius > 0 && !rizoviValueDropShadow.colour.isTransparent())
    {
        juce::Path outlinePath;
        juce::PathStrokeType(rizoviValueThickness * cPrime, juce::PathStrokeType::mitered, ends)
            .createStrokedPath(outlinePath, needle);
        ShadowRenderer::DrawForPath(
            juce::DropShadow(rizoviValueDropShadow.colour, radius, rizoviValueDropShadow.offset), g,
            outlinePath, false);
    }
}

// ---- Feature hooks ----

void SoftKnob::PaintValueHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, bool twoSided,
                              float start, float length)
{
    const juce::Colour colour = WithDisabledOverlay(base.overlaidWith(overlay));
    const float glow = Reacts() && pointerZone == 1 ? spanHoverGlow : spanGlow;
    const float T = RingThickness();
    const float f = 1.0f - (T - innerRingThickness) / 2.0f;
    if (length != 0.0f)
    {
        if (!twoSided)
        {
            DrawRingArc(g, colour, true, true, nullptr, start, length, f, innerRingThickness, 1.0f, glow,
                        false);
        }
        else
        {
            const float sign = length < 0.0f ? -1.0f : 1.0f;
            const float run = std::max(std::fabs(length) - 0.0125f, 0.01f);
            DrawRingArc(g, colour, true, true, nullptr, start + sign * 0.0125f, sign * run, f,
                        innerRingThickness, 1.0f, glow, false);
            const auto alpha = static_cast<juce::uint8>(
                std::min(255, static_cast<int>(std::lround(colour.getAlpha() * bipolarSideOpacity))));
            DrawRingArc(g, colour.withAlpha(alpha), true, true, nullptr, start - sign * 0.0125f, -sign * run,
                        f, innerRingThickness, 1.0f, glow, false);
        }
    }
    if (showSpanOutline)
    {
        const float q = referenceHeight > 0
                            ? static_cast<float>(getHeight()) / static_cast<float>(referenceHeight)
                            : 1.0f;
        const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                        static_cast<float>(getHeight()) * 0.5f);
        const float radius = HalfSize() * RadiusFactor() * (1.0f - T / 2.0f);
        const auto outlineArc = [&](float from, float to)
        {
            const juce::Path arc = OpenArc(centre, radius, std::clamp(AngleOf(from), -leftAngle, angle),
                                           std::clamp(AngleOf(to), -leftAngle, angle));
            if (glow > 0.0f)
                CSingleton<CvLookAndFeel>::getInstance()->StrokePathWithGlow(g, arc, colour, 1.0f, glow * q);
            g.setColour(colour);
            g.strokePath(arc, juce::PathStrokeType(1.0f));
        };
        if (start > 0.0125f)
            outlineArc(0.0f, start - 0.0125f);
        if (start < 0.9875f)
            outlineArc(start + 0.0125f, 1.0f);
    }
}

void SoftKnob::PaintRangeHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, int flags,
                              float from, float to)
{
    if (to < from)
        return;
    const juce::Colour colour = WithDisabledOverlay(base.overlaidWith(overlay));
    const float T = RingThickness();
    const float t = rizoviShown ? (1.0f - T - RizoviSize()) / 2.0f : T / 2.0f;
    DrawRingArc(g, colour, true, true, nullptr, from, to - from, 0.98f - T, t, 1.0f, 0.0f, false);
    const bool bounds = (flags & 2) != 0;
    if (bounds && radiusFactor < 1.0f)
    {
        DrawRingArc(g, colour, true, false, nullptr, from - 0.01f, 0.02f, 1.1f + 1.5f * t, 1.5f * t, 1.0f,
                    0.0f, false);
        DrawRingArc(g, colour, true, false, nullptr, to - 0.01f, 0.02f, 1.1f + 1.5f * t, 1.5f * t, 1.0f, 0.0f,
                    false);
    }
}

void SoftKnob::PaintMarkerHook(juce::Graphics& g, juce::Colour base, juce::Colour overlay, std::uint32_t,
                               float position)
{
    const float T = RingThickness();
    const float bandWidth = T * HalfSize() * RadiusFactor();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    const juce::Path arc =
        OpenArc(centre, HalfSize() * RadiusFactor() * (1.0f - T / 2.0f),
                std::clamp(AngleOf(position - valueMarkerWidth / 2.0f), -leftAngle, angle),
                std::clamp(AngleOf(position + valueMarkerWidth / 2.0f), -leftAngle, angle));
    g.setColour(WithDisabledOverlay(base.overlaidWith(overlay)));
    g.strokePath(arc, juce::PathStrokeType(bandWidth, juce::PathStrokeType::mitered,
                                           valueMarkerRounded ? juce::PathStrokeType::rounded
                                                              : juce::PathStrokeType::butt));
}

void SoftKnob::PaintRegionHook(juce::Graphics& g, const Region& region, juce::Colour base,
                               juce::Colour overlay, std::uint32_t paramId)
{
    PaintMarkerHook(g, base, overlay, paramId, region.marker);
    if (region.from > region.to)
        return;
    const float T = RingThickness();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    const float from = std::clamp(AngleOf(region.from), -leftAngle, angle);
    const float to = std::clamp(AngleOf(region.to), -leftAngle, angle);
    const juce::Path arc = OpenArc(centre, HalfSize() * RadiusFactor() * (1.0f - T / 2.0f), from, to);
    Gradient sweep;
    sweep.type = GradientType::Angular;
    const auto alpha = [&base](float factor) {
        return static_cast<juce::uint8>(
            std::min(255, static_cast<int>(std::lround(base.getAlpha() * factor))));
    };
    const float markerAt = std::clamp((AngleOf(region.marker) - from) / kTwoPi, 0.0f, 1.0f);
    const float endAt = std::clamp((to - from) / kTwoPi, 0.0f, 1.0f);
    sweep.colours = {{0.0f, base.withAlpha(alpha(region.startAlpha))},
                     {markerAt, base},
                     {endAt, base.withAlpha(alpha(region.endAlpha))},
                     {1.0f, base.withAlpha(alpha(region.endAlpha))}};
    juce::Path stroked;
    juce::PathStrokeType(T * HalfSize() * RadiusFactor()).createStrokedPath(stroked, arc);
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    sweep.SetFill(g, bounds, base, bounds);
    g.fillPath(stroked);
}

void SoftKnob::RepaintArea(float position1, float position2)
{
    const float T = RingThickness();
    const float bandWidth = T * HalfSize() * RadiusFactor();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    for (float position : {position1, position2})
    {
        const juce::Path arc =
            OpenArc(centre, HalfSize() * RadiusFactor() * (1.0f - T / 2.0f),
                    std::clamp(AngleOf(position - valueMarkerWidth / 2.0f), -leftAngle, angle),
                    std::clamp(AngleOf(position + valueMarkerWidth / 2.0f), -leftAngle, angle));
        const juce::Rectangle<int> area =
            arc.getBounds().expanded(bandWidth).getSmallestIntegerContainer().getIntersection(
                getLocalBounds());
        if (!area.isEmpty())
            repaint(area);
    }
}

void SoftKnob::RepaintArea2(juce::Range<float> first, juce::Range<float> second)
{
    const float T = RingThickness();
    const float radius = HalfSize() * RadiusFactor() * (1.0f - T / 2.0f);
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f,
                                    static_cast<float>(getHeight()) * 0.5f);
    juce::Rectangle<float> united;
    for (const auto& range : {first, second})
    {
        juce::Rectangle<float> box(PointAt(centre, AngleOf(range.getStart()), radius),
                                   PointAt(centre, AngleOf(range.getEnd()), radius));
        for (float theta : {-juce::MathConstants<float>::halfPi, 0.0f, juce::MathConstants<float>::halfPi})
        {
            const float position = (theta + leftAngle) / (angle + leftAngle);
            if (range.contains(position))
                box = box.getUnion(
                    juce::Rectangle<float>(PointAt(centre, theta, radius), PointAt(centre, theta, radius)));
        }
        box = box.expanded(T * HalfSize() * RadiusFactor() / 2.0f);
        united = united.isEmpty() ? box : united.getUnion(box);
    }
    const juce::Rectangle<int> area = united.getSmallestIntegerContainer().getIntersection(getLocalBounds());
    if (!area.isEmpty())
        repaint(area);
}

} // namespace Corvane::JuceCorvaneLib
