#include "jucecorvanelib/src/graphics/DrawableLine.h"

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvane::JuceCorvaneLib
{

DrawableLine::DrawableLine(std::string title)
{
    SetTitle(title);
}

DrawableLine::~DrawableLine() = default;

void DrawableLine::InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string&,
                               bool)
{
    StrokeDrawable::InitFromXML(node, styleNode, shared, "line-", false);
    constexpr float most = std::numeric_limits<float>::max();
    const auto& constants = shared.numericConstants;
    const auto x1 = XMLUtils::GetOptionalEvaluatedAttribute<float>("x1", node, styleNode, constants, most);
    const auto x2 = XMLUtils::GetOptionalEvaluatedAttribute<float>("x2", node, styleNode, constants, most);
    const auto y1 = XMLUtils::GetOptionalEvaluatedAttribute<float>("y1", node, styleNode, constants, most);
    const auto y2 = XMLUtils::GetOptionalEvaluatedAttribute<float>("y2", node, styleNode, constants, most);
    if (!x1 && !x2 && !y1 && !y2)
        return;
    SetLine(x1.value_or(0.0f), y1.value_or(0.0f), x2.value_or(0.0f), y2.value_or(0.0f));
}

void DrawableLine::SetParent(IDrawable* parent)
{
    StrokeDrawable::SetParent(parent);
}

IDrawable* DrawableLine::GetParent() const
{
    return StrokeDrawable::GetParent();
}

DrawableLine::Line DrawableLine::GetLine() const
{
    const auto* holder =
        FindInChain<DrawableLine>(this, [](const DrawableLine& d) { return d.m_line.has_value(); });
    return holder != nullptr ? *holder->m_line : Line{0.0f, 0.0f, 0.0f, 0.0f};
}

void DrawableLine::SetLine(float x1, float y1, float x2, float y2)
{
    const juce::Rectangle<float> reference = GetReferenceBounds();
    const float w = reference.getWidth();
    const float h = reference.getHeight();
    if (w > 0.0f && h > 0.0f)
        m_line = Line{x1 / w, y1 / h, x2 / w, y2 / h};
    else
        m_line = Line{0.0f, 0.0f, 0.0f, 0.0f};
}

void DrawableLine::Draw(juce::Graphics& g) const
{
    const juce::Rectangle<float> reference = GetReferenceBounds();
    const float w = reference.getWidth();
    const float h = reference.getHeight();
    const Line line = GetLine();
    DrawableShape shape;
    shape.kind = DrawableShape::Kind::Path;
    shape.path.startNewSubPath(line[0] * w, line[1] * h);
    shape.path.lineTo(line[2] * w, line[3] * h);
    shape.rect = GetArea();
    if (shape.rect.getWidth() <= 0.0f || shape.rect.getHeight() <= 0.0f)
        shape.rect = shape.path.getBounds();
    Stroke(g, shape);
}

} // namespace Corvane::JuceCorvaneLib
