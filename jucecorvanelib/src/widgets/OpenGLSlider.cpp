#include "jucecorvanelib/src/widgets/OpenGLSlider.h"

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"

#include <juce_opengl/juce_opengl.h>

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using namespace juce::gl;
constexpr float kPi = juce::MathConstants<float>::pi;

bool RendersWithOpenGL(const DeclarativeUI::SmartComponent& component)
{
    const DeclarativeUI::CorvaneContext* context = component.GetCorvaneContext();
    return context != nullptr && context->GetOpenGLContext() != nullptr;
}

} // namespace

OpenGLSlider::OpenGLSlider(const std::string& name, const ISliderAttribute& settings,
                           DeclarativeUI::IParameterControllerGenerator* generator,
                           const std::vector<std::uint32_t>* paramIds)
    : ISlider(name, settings, generator, paramIds)
{
    renderedWithinParentContext = true;
}

void OpenGLSlider::UpdateViewFromModel(std::uint32_t paramId)
{
    const float before = lastPaintedValue;
    ISlider::UpdateViewFromModel(paramId);
    if (lastPaintedValue != before)
        TriggerOpenGLRepaint();
}

OpenGLSlider::Reading OpenGLSlider::Read() const
{
    if (!HasControllers())
        return reading;
    const std::uint32_t shown = ShownParamId();
    for (const BoundParam& entry : GetParams())
    {
        if (entry.paramId != shown || !entry.controller)
            continue;
        Reading r = reading;
        r.value = entry.controller->GetValue();
        r.parameterSteps = entry.controller->GetDiscreteValueCount();
        r.inverted = reverse;
        r.midiLearnColour = entry.midi.GetMidiLearnColour();
        return r;
    }
    return reading;
}

void OpenGLSlider::SetReading(const Reading& value)
{
    reading = value;
    repaint();
    TriggerOpenGLRepaint();
}

float OpenGLSlider::DisplayedValue(const Reading& r)
{
    float v = r.value;
    if (r.sliderSteps > 0)
    {
        const int c = r.parameterSteps;
        if (c < 1)
        {
            v = 0.0f;
        }
        else
        {
            const int i = std::min(c - 1, static_cast<int>(v * static_cast<float>(c)));
            v = i < 1 ? 0.0f : static_cast<float>(i);
            v = r.sliderSteps == 1 ? 0.0f : v / static_cast<float>(r.sliderSteps - 1);
        }
    }
    if (r.inverted)
        v = 1.0f - v;
    return v;
}

std::vector<OpenGLSlider::ArcBand> OpenGLSlider::Bands(float w, const Reading& r, juce::Colour disc,
                                                       bool bipolar)
{
    juce::Colour base(0xff252525u);
    juce::Colour track(0xff373737u);
    const juce::Colour overlay(r.midiLearnColour);
    if (overlay.getAlpha() != 0)
    {
        const juce::Colour opaque = overlay.withAlpha(static_cast<juce::uint8>(0xff));
        base = base.interpolatedWith(opaque, 0.5f);
        track = track.interpolatedWith(opaque, 0.5f);
        disc = disc.interpolatedWith(opaque, 0.5f);
    }
    const float v = DisplayedValue(r);
    const juce::Point<float> c(0.5f * w, 0.53515625f * w);
    const float r1 = 0.1953125f * w;
    const float r2 = 0.3671875f * w;
    const float f = v * 5.0f * kPi / 3.0f + 2.0f * kPi / 3.0f;
    const float dot = 0.03125f * w;

    std::vector<ArcBand> bands{
        {40, base, base, c, r1, r2, 0.0f, 2.0f * kPi},
        {40, track, track, c, r1, r2, kPi / 3.0f, 2.0f * kPi / 3.0f},
        {15, disc, disc, {0.24609375f * w, 0.91796875f * w}, dot, 0.0f, 0.0f, 2.0f * kPi},
        {15, disc, disc, {0.75390625f * w, 0.91796875f * w}, dot, 0.0f, 0.0f, 2.0f * kPi},
    };
    const juce::Colour dim = disc.interpolatedWith(base, 0.7f);
    const auto valueArc = [&](float start, float end)
    {
        bands.push_back({40, base, dim, c, 0.29296875f * w, 0.3203125f * w, start, end});
        bands.push_back({40, disc, disc, c, 0.3203125f * w, r2, start, end});
    };
    if (!bipolar)
    {
        valueArc(2.0f * kPi / 3.0f, f);
    }
    else
    {
        if (v < 0.5f)
            valueArc(f, 1.5f * kPi);
        else if (v > 0.5f)
            valueArc(1.5f * kPi, f);
        bands.push_back({15, disc, disc, {0.5f * w, 0.0390625f * w}, dot, 0.0f, 0.0f, 2.0f * kPi});
    }
    bands.push_back(
        {2, disc, disc, c, 0.25390625f * w, r2, f - v * kPi / 25.0f, f + (1.0f - v) * kPi / 25.0f});
    return bands;
}

void OpenGLSlider::RenderOpenGLWithinParentContext()
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const Reading r = Read();
    glOrtho(0.0, w, 0.0, h, -10.0, 10.0);
    for (const ArcBand& band : Bands(w, r, juce::Colour(discColour), bipolar))
        OpenGLGraphicalUtility::DrawArcBand(band.count, band.colourA, band.colourB, band.centre, band.radiusA,
                                            band.radiusB, band.start, band.end);
    if (r.learnOutlineShown)
    {
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glLineWidth(4.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(0.0f, 0.0f);
        glVertex2f(0.0f, h);
        glVertex2f(w, h);
        glVertex2f(w, 0.0f);
        glEnd();
    }
}

void OpenGLSlider::PaintContent(juce::Graphics& g)
{
    SmartComponent::PaintContent(g);
    if (RendersWithOpenGL(*this))
        return;
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const Reading r = Read();
    // The bands are laid out with y upwards, as in the OpenGL pass.
    const auto flip = [h](juce::Point<float> p) { return juce::Point<float>(p.x, h - p.y); };
    for (const ArcBand& band : Bands(w, r, juce::Colour(discColour), bipolar))
    {
        OpenGLGraphicalUtility::Polyline arcA, arcB;
        OpenGLGraphicalUtility::ComputeArcPoints(arcA, band.count, band.centre, band.radiusA, band.start,
                                                 band.end);
        OpenGLGraphicalUtility::ComputeArcPoints(arcB, band.count, band.centre, band.radiusB, band.start,
                                                 band.end);
        if (arcA.size() < 2)
            continue;
        juce::Path shape;
        shape.startNewSubPath(flip(arcA.front()));
        for (std::size_t i = 1; i < arcA.size(); ++i)
            shape.lineTo(flip(arcA[i]));
        for (auto it = arcB.rbegin(); it != arcB.rend(); ++it)
            shape.lineTo(flip(*it));
        shape.closeSubPath();
        if (band.colourA == band.colourB)
        {
            g.setColour(band.colourA);
        }
        else
        {
            const juce::Point<float> centre = flip(band.centre);
            const float outer = std::max(band.radiusA, band.radiusB);
            juce::ColourGradient gradient(band.colourA, centre, band.colourB, centre.translated(outer, 0.0f),
                                          true);
            if (outer > 0.0f)
            {
                const double inner = std::min(band.radiusA, band.radiusB) / outer;
                gradient.clearColours();
                gradient.addColour(0.0, band.radiusA < band.radiusB ? band.colourA : band.colourB);
                gradient.addColour(inner, band.radiusA < band.radiusB ? band.colourA : band.colourB);
                gradient.addColour(1.0, band.radiusA < band.radiusB ? band.colourB : band.colourA);
            }
            g.setGradientFill(gradient);
        }
        g.fillPath(shape);
    }
    if (r.learnOutlineShown)
    {
        g.setColour(juce::Colours::black);
        g.drawRect(getLocalBounds().toFloat(), 4.0f);
    }
}

} // namespace Corvane::JuceCorvaneLib
