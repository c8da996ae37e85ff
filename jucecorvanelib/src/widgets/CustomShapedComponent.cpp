#include "jucecorvanelib/src/widgets/CustomShapedComponent.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <optional>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SShared;

namespace
{

struct Corner
{
    juce::Point<float> start, control1, control2, end;
};

// The rounded corner at p between its neighbours, for right-angle turns between axis-parallel
// edges; none for a point that is no such turn (a point inside a straight run, a diagonal).
std::optional<Corner> CornerAt(juce::Point<float> p, juce::Point<float> previous, juce::Point<float> next,
                               float r, float h)
{
    const float x = p.x, y = p.y, px = previous.x, py = previous.y, nx = next.x, ny = next.y;
    using P = juce::Point<float>;
    if (py > y && nx > x)
        return Corner{P(x, y + r), P(x, y + h), P(x + h, y), P(x + r, y)};
    if (ny > y && px > x)
        return Corner{P(x + r, y), P(x + h, y), P(x, y + h), P(x, y + r)};
    if (px < x && ny > y)
        return Corner{P(x - r, y), P(x - h, y), P(x, y + h), P(x, y + r)};
    if (nx < x && py > y)
        return Corner{P(x, y + r), P(x, y + h), P(x - h, y), P(x - r, y)};
    if (nx < x && py < y)
        return Corner{P(x, y - r), P(x, y - h), P(x - h, y), P(x - r, y)};
    if (ny < y && px < x)
        return Corner{P(x - r, y), P(x - h, y), P(x, y - h), P(x, y - r)};
    if (px > x && ny < y)
        return Corner{P(x + r, y), P(x + h, y), P(x, y - h), P(x, y - r)};
    if (nx > x && py < y)
        return Corner{P(x, y - r), P(x, y - h), P(x + h, y), P(x + r, y)};
    return std::nullopt;
}

} // namespace

CustomShapedComponent::CustomShapedComponent(const std::string& name, std::vector<juce::Point<float>> corners,
                                             bool closedShape)
    : SmartComponent(name), closed(closedShape), points(std::move(corners))
{
}

std::unique_ptr<CustomShapedComponent> CustomShapedComponent::Create(const void* nodePointer,
                                                                     const std::string& name, SShared& shared)
{
    const auto* node = static_cast<const xml_tools::Node*>(nodePointer);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    const std::string_view tag(node->name(), node->name_size());

    bool closed = true;
    if (const auto* attribute = XMLUtils::GetAttribute("closed-shape", node, style))
        closed = XMLUtils::StringToBoolWithMacro({attribute->value(), attribute->value_size()}, tag,
                                                 "closed-shape", constants);
    std::vector<juce::Point<float>> corners;
    DeclarativeUI::ExpandControlNodes(
        node, shared, "point", 5,
        [&corners, &constants](xml_tools::Node* point)
        {
            corners.emplace_back(
                static_cast<float>(XMLUtils::GetRequiredDoubleAttribute("x", point, nullptr, constants)),
                static_cast<float>(XMLUtils::GetRequiredDoubleAttribute("y", point, nullptr, constants)));
        },
        0);
    if (corners.size() < 2 || (closed && corners.size() < 3))
        throw CException("CustomShapedComponent " + name +
                             " needs at least 2 points to be drawn, 3 points if closed",
                         SL_SOURCE_FILE, __LINE__);

    auto component = std::make_unique<CustomShapedComponent>(name, std::move(corners), closed);
    if (!closed)
    {
        if (const std::optional<std::string> cap =
                XMLUtils::GetResolvedAttribute(shared, "end-cap-style", node, style))
        {
            if (*cap == "butt")
                component->endCapStyle = Butt;
            else if (*cap == "square")
                component->endCapStyle = Square;
            else if (*cap == "rounded")
                component->endCapStyle = Rounded;
            else
                throw CException("CustomShapedComponent " + name + " has invalid end-cap-style : " + *cap,
                                 SL_SOURCE_FILE, __LINE__);
        }
    }
    if (const auto* attribute = XMLUtils::GetAttribute("cubic-rounded-corners", node, style))
        component->cubicCorners = XMLUtils::StringToBoolWithMacro(
            {attribute->value(), attribute->value_size()}, tag, "cubic-rounded-corners", constants);
    return component;
}

void CustomShapedComponent::SetPoints(std::vector<juce::Point<float>> corners)
{
    points = std::move(corners);
    normalisedOutline.clear();
}

void CustomShapedComponent::UpdateAfterChildrenLoading()
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    normalisedOutline.clear();
    const float r = GetRoundedCornersSize();
    if (r <= 0.0f || !cubicCorners)
    {
        normalisedOutline.startNewSubPath(points.front().x / w, points.front().y / h);
        for (std::size_t i = 1; i < points.size(); ++i)
            normalisedOutline.lineTo(points[i].x / w, points[i].y / h);
    }
    else
    {
        BuildCubicOutline(r, w, h);
    }
    if (closed)
        normalisedOutline.closeSubPath();
    ApplyChildLayout();
}

void CustomShapedComponent::BuildCubicOutline(float r, float w, float h)
{
    const auto scaled = [w, h](juce::Point<float> p) { return juce::Point<float>(p.x / w, p.y / h); };
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const juce::Point<float> p = points[i];
        const bool first = i == 0;
        const bool last = i + 1 == n;
        if (!closed && (first || last))
        {
            if (first)
                normalisedOutline.startNewSubPath(scaled(p));
            else
                normalisedOutline.lineTo(scaled(p));
            continue;
        }
        const std::optional<Corner> corner =
            CornerAt(p, points[(i + n - 1) % n], points[(i + 1) % n], r, 0.45f * r);
        // A point that is no right-angle turn stays a plain corner.
        if (!corner)
        {
            if (first)
                normalisedOutline.startNewSubPath(scaled(p));
            else
                normalisedOutline.lineTo(scaled(p));
            continue;
        }
        if (first)
            normalisedOutline.startNewSubPath(scaled(corner->start));
        else
            normalisedOutline.lineTo(scaled(corner->start));
        normalisedOutline.cubicTo(scaled(corner->control1), scaled(corner->control2), scaled(corner->end));
    }
}

void CustomShapedComponent::ApplyChildLayout()
{
    SmartComponent::ApplyChildLayout();
    scaledOutline.clear();
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    if (w <= 0.0f || h <= 0.0f)
        return;
    scaledOutline.addPath(normalisedOutline, juce::AffineTransform::scale(w, h));
    const float r = GetRoundedCornersSize();
    if (r > 0.0f && !cubicCorners)
        scaledOutline = scaledOutline.createPathWithRoundedCorners(r);
    RepaintPaintingBounds();
}

juce::PathStrokeType CustomShapedComponent::StrokeType(float width) const
{
    return juce::PathStrokeType(width, juce::PathStrokeType::mitered,
                                static_cast<juce::PathStrokeType::EndCapStyle>(endCapStyle));
}

void CustomShapedComponent::PaintContent(juce::Graphics& g)
{
    const CvDrawable& d = GetCurrentDrawable();
    juce::Graphics::ScopedSaveState state(g);
    if (closed)
    {
        g.reduceClipRegion(scaledOutline);
        const juce::Colour background = d.GetBackground().GetColour();
        if (!background.isTransparent())
        {
            g.setColour(background);
            g.fillRect(getLocalBounds());
        }
    }
    const juce::Colour border = d.GetBorder().GetColour();
    if (!border.isTransparent())
    {
        const float thickness = d.IsBorderEnabled() ? d.GetBorder().GetPaintedThickness() : 0.0f;
        g.setColour(border);
        // Half of a closed outline's stroke lies outside the clip.
        g.strokePath(scaledOutline, StrokeType(thickness * (closed ? 2.0f : 1.0f)));
    }
    d.DrawText(g);
    if (closed)
    {
        const juce::Colour foreground = d.GetForeground().GetColour();
        if (!foreground.isTransparent())
        {
            g.setColour(foreground);
            g.fillRect(getLocalBounds());
        }
    }
}

DrawableShape CustomShapedComponent::GetShape() const
{
    DrawableShape shape;
    if (closed)
    {
        shape.kind = DrawableShape::Kind::Path;
        shape.path = scaledOutline;
        shape.rect = scaledOutline.getBounds();
        return shape;
    }
    const float thickness = GetBorder().GetThickness();
    if (IsBorderEnabled() && thickness > 0.0f)
    {
        shape.kind = DrawableShape::Kind::Path;
        StrokeType(std::max(thickness, 0.1f)).createStrokedPath(shape.path, scaledOutline);
        shape.rect = shape.path.getBounds();
    }
    return shape;
}

DrawableShape CustomShapedComponent::GetInnerShape() const
{
    return closed ? SmartComponent::GetInnerShape() : DrawableShape{};
}

} // namespace Corvane::JuceCorvaneLib
