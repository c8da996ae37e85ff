#include "jucecorvanelib/src/graphics/StrokeDrawable.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

StrokeDrawable::StrokeDrawable() = default;

StrokeDrawable::~StrokeDrawable() = default;

const DeclarativeUI::AttributesMap& StrokeDrawable::GetAttributesMap() const
{
    static const DeclarativeUI::AttributesMap map = []
    {
        DeclarativeUI::AttributesMap m("stroke-drawable");
        m.DefWrapped<StrokeDrawable, float>("thickness", &StrokeDrawable::GetThickness,
                                            &StrokeDrawable::SetThickness, 0.0f);
        m.DefWrapped<StrokeDrawable, juce::Colour>("color", &StrokeDrawable::GetColour,
                                                   &StrokeDrawable::SetColour, juce::Colour(0x00FFFFFFu));
        m.DefWrapped<StrokeDrawable, bool>("gradient", &StrokeDrawable::IsGradientEnabled,
                                           &StrokeDrawable::SetGradientEnabled, false);
        m.DefWrapped<StrokeDrawable, float>("dash-length", &StrokeDrawable::GetDashLength,
                                            &StrokeDrawable::SetDashLength, 0.0f);
        Gradient::AddAttributesToMap<StrokeDrawable>(m, &StrokeDrawable::GetGradientForWrite,
                                                     &StrokeDrawable::GetGradient, std::string());
        return m;
    }();
    return map;
}

void StrokeDrawable::Draw(juce::Graphics& g) const
{
    DrawableShape shape;
    shape.rect = GetArea();
    Stroke(g, shape);
}

void StrokeDrawable::InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                                 const std::string& prefix, bool readBounds)
{
    constexpr float most = std::numeric_limits<float>::max();
    m_thickness = XMLUtils::GetOptionalEvaluatedAttribute<float>("thickness", prefix, node, styleNode,
                                                                 shared.numericConstants, most);
    m_colour = CvColour::GetOptionalColourAttribute(prefix + "color", node, styleNode, shared);
    if (XMLUtils::GetAttribute(prefix + "gradient", node, styleNode) != nullptr)
        m_gradientEnabled =
            XMLUtils::GetBoolAttribute(prefix + "gradient", node, styleNode, false, shared.numericConstants);
    else
        m_gradientEnabled.reset();
    if (Gradient::HasAttributes(node, styleNode, prefix))
    {
        Gradient gradient = Gradient::GetDefault();
        gradient.InitFromXML(node, styleNode, shared, std::string(), prefix);
        m_gradient = std::move(gradient);
    }
    else
        m_gradient.reset();
    m_dashLength = XMLUtils::GetOptionalEvaluatedAttribute<float>("dash-length", prefix, node, styleNode,
                                                                  shared.numericConstants, most);
    if (readBounds)
        LoadBoundsAttributes(node, styleNode, shared, prefix);
}

void StrokeDrawable::SetParent(IDrawable* parent)
{
    IDrawable::SetParent(parent);
}

IDrawable* StrokeDrawable::GetParent() const
{
    return IDrawable::GetParent();
}

float StrokeDrawable::GetPaintedThickness() const
{
    const float t = GetThickness();
    return t > 0.0f ? std::max(t, 0.1f) : t;
}

void StrokeDrawable::Stroke(juce::Graphics& g, const DrawableShape& shape) const
{
    const float t = GetPaintedThickness();
    if (shape.rect.getWidth() <= 0.0f || shape.rect.getHeight() <= 0.0f || t <= 0.0f)
        return;
    const juce::Graphics::ScopedSaveState saved(g);

    juce::Path path;
    switch (shape.kind)
    {
    case DrawableShape::Kind::Path:
        path = shape.path;
        break;
    case DrawableShape::Kind::Ellipse:
        path.addEllipse(shape.rect);
        break;
    case DrawableShape::Kind::Rectangle:
        path.addRectangle(shape.rect);
        break;
    }

    const juce::Colour colour = GetColour();
    if (IsGradientEnabled())
        GetGradient().SetFill(g, shape.rect, colour, path.getBounds().expanded(t));
    else if (colour.getAlpha() == 0)
        return;
    else
        g.setColour(colour);

    const juce::PathStrokeType strokeType(t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const float d = GetDashLength();
    if (d > 0.0f)
    {
        const float pattern[] = {d, d};
        juce::Path dashed;
        strokeType.createDashedStroke(dashed, path, pattern, 2, juce::AffineTransform(), 1.0f);
        g.fillPath(dashed);
    }
    else
        g.strokePath(path, strokeType);
}

float StrokeDrawable::GetThickness() const
{
    const auto* holder = FindInChain(this, [](const StrokeDrawable& d) { return d.m_thickness.has_value(); });
    return holder != nullptr ? *holder->m_thickness * holder->GetUIScale() : 0.0f;
}

void StrokeDrawable::SetThickness(float thickness)
{
    SetOptional(m_thickness, thickness / GetUIScale());
}

float StrokeDrawable::GetDashLength() const
{
    const auto* holder =
        FindInChain(this, [](const StrokeDrawable& d) { return d.m_dashLength.has_value(); });
    return holder != nullptr ? *holder->m_dashLength * holder->GetUIScale() : 0.0f;
}

void StrokeDrawable::SetDashLength(float dashLength)
{
    SetOptional(m_dashLength, dashLength / GetUIScale());
}

juce::Colour StrokeDrawable::GetColour() const
{
    const auto* holder = FindInChain(this, [](const StrokeDrawable& d) { return d.m_colour.has_value(); });
    return holder != nullptr ? *holder->m_colour : juce::Colour(0x00000000u);
}

void StrokeDrawable::SetColour(juce::Colour colour)
{
    SetOptional(m_colour, colour);
}

bool StrokeDrawable::IsGradientEnabled() const
{
    const auto* holder =
        FindInChain(this, [](const StrokeDrawable& d) { return d.m_gradientEnabled.has_value(); });
    return holder != nullptr && *holder->m_gradientEnabled;
}

void StrokeDrawable::SetGradientEnabled(bool enabled)
{
    SetOptional(m_gradientEnabled, enabled);
}

const Gradient& StrokeDrawable::GetGradient() const
{
    const auto* holder = FindInChain(this, [](const StrokeDrawable& d) { return d.m_gradient.has_value(); });
    return holder != nullptr ? *holder->m_gradient : Gradient::GetDefault();
}

Gradient& StrokeDrawable::GetGradientForWrite()
{
    if (!m_gradient)
        m_gradient = GetGradient();
    return *m_gradient;
}

void StrokeDrawable::SetGradient(const Gradient& gradient)
{
    if (m_gradient && !(*m_gradient != gradient))
        return;
    m_gradient = gradient;
    RequestRepaint();
}

bool StrokeDrawable::IsInvisible() const
{
    if (GetThickness() <= 0.0f)
        return true;
    const bool visibleColour = GetColour().getAlpha() != 0;
    if (!IsGradientEnabled())
        return !visibleColour;
    const auto& stops = GetGradient().colours;
    for (const auto& stop : stops)
    {
        if (stop.colour.getAlpha() != 0)
            return false;
    }
    return !visibleColour || stops.size() != 1;
}

} // namespace Corvane::JuceCorvaneLib
