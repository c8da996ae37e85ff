#include "jucecorvanelib/src/graphics/FilledDrawable.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

FilledDrawable::FilledDrawable() = default;

FilledDrawable::~FilledDrawable() = default;

const DeclarativeUI::AttributesMap& FilledDrawable::GetAttributesMap() const
{
    static const DeclarativeUI::AttributesMap map = []
    {
        DeclarativeUI::AttributesMap m("filled-drawable");
        m.DefWrapped<FilledDrawable, juce::Colour>("color", &FilledDrawable::GetColour,
                                                   &FilledDrawable::SetColour, juce::Colour(0x00FFFFFFu));
        m.DefWrapped<FilledDrawable, bool>("gradient", &FilledDrawable::IsGradientEnabled,
                                           &FilledDrawable::SetGradientEnabled, false);
        Gradient::AddAttributesToMap<FilledDrawable>(m, &FilledDrawable::GetGradientForWrite,
                                                     &FilledDrawable::GetGradient, std::string());
        return m;
    }();
    return map;
}

void FilledDrawable::Draw(juce::Graphics& g) const
{
    DrawableShape shape;
    shape.rect = GetArea();
    Fill(g, shape);
}

void FilledDrawable::InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                                 const std::string& prefix, bool readBounds)
{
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
    if (readBounds)
        LoadBoundsAttributes(node, styleNode, shared, prefix);
}

void FilledDrawable::SetParent(IDrawable* parent)
{
    IDrawable::SetParent(parent);
}

IDrawable* FilledDrawable::GetParent() const
{
    return IDrawable::GetParent();
}

void FilledDrawable::Fill(juce::Graphics& g, const DrawableShape& shape) const
{
    if (shape.rect.getWidth() <= 0.0f || shape.rect.getHeight() <= 0.0f)
        return;
    const juce::Graphics::ScopedSaveState saved(g);
    const juce::Colour colour = GetColour();
    if (IsGradientEnabled())
        GetGradient().SetFill(g, shape.rect, colour,
                              shape.kind == DrawableShape::Kind::Path ? shape.path.getBounds() : shape.rect);
    else if (colour.getAlpha() == 0)
        return;
    else
        g.setColour(colour);

    switch (shape.kind)
    {
    case DrawableShape::Kind::Rectangle:
        g.fillRect(shape.rect);
        break;
    case DrawableShape::Kind::Path:
        g.fillPath(shape.path);
        break;
    case DrawableShape::Kind::Ellipse:
    {
        juce::Path ellipse;
        ellipse.addEllipse(shape.rect);
        g.fillPath(ellipse);
        break;
    }
    }
}

juce::Colour FilledDrawable::GetColour() const
{
    const auto* holder = FindInChain(this, [](const FilledDrawable& d) { return d.m_colour.has_value(); });
    return holder != nullptr ? *holder->m_colour : juce::Colour(0x00000000u);
}

void FilledDrawable::SetColour(juce::Colour colour)
{
    SetOptional(m_colour, colour);
}

void FilledDrawable::ClearColour()
{
    if (!m_colour.has_value())
        return;
    m_colour.reset();
    RequestRepaint();
}

bool FilledDrawable::HasColour() const
{
    return FindInChain(this, [](const FilledDrawable& d) { return d.m_colour.has_value(); }) != nullptr;
}

bool FilledDrawable::IsGradientEnabled() const
{
    const auto* holder =
        FindInChain(this, [](const FilledDrawable& d) { return d.m_gradientEnabled.has_value(); });
    return holder != nullptr && *holder->m_gradientEnabled;
}

void FilledDrawable::SetGradientEnabled(bool enabled)
{
    SetOptional(m_gradientEnabled, enabled);
}

const Gradient& FilledDrawable::GetGradient() const
{
    const auto* holder = FindInChain(this, [](const FilledDrawable& d) { return d.m_gradient.has_value(); });
    return holder != nullptr ? *holder->m_gradient : Gradient::GetDefault();
}

Gradient& FilledDrawable::GetGradientForWrite()
{
    if (!m_gradient)
        m_gradient = GetGradient();
    return *m_gradient;
}

void FilledDrawable::SetGradient(const Gradient& gradient)
{
    if (m_gradient && !(*m_gradient != gradient))
        return;
    m_gradient = gradient;
    RequestRepaint();
}

} // namespace Corvane::JuceCorvaneLib
