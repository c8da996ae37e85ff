#include "jucecorvanelib/src/graphics/CvDrawable.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::AttributesMap;

constexpr float kMostFloat = std::numeric_limits<float>::max();

std::string SidesEnding(const std::string& title, const std::string& text)
{
    return title + ": \"" + text + "\".";
}

std::optional<bool> ReadBool(const xml_tools::Node* node, const xml_tools::Node* style,
                             DeclarativeUI::BasicShared& shared, const std::string& name)
{
    if (XMLUtils::GetAttribute(name, node, style) == nullptr)
        return std::nullopt;
    return XMLUtils::GetBoolAttribute(name, node, style, false, shared.numericConstants);
}

std::optional<std::string> ReadResolved(const xml_tools::Node* node, const xml_tools::Node* style,
                                        DeclarativeUI::BasicShared& shared, const std::string& name)
{
    return XMLUtils::GetResolvedAttribute(shared, name, node, style);
}

} // namespace

CvDrawable::Sides GetSidesFromAttribute(const std::string& text, const std::string& title, int maxLetters)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const long number = std::strtol(begin, &end, 0);
    if (number != 0)
        return number == 1 ? CvDrawable::kAllSides : 0;
    if (end != begin)
        return 0;
    if (text.empty() || static_cast<int>(text.size()) > maxLetters)
        throw CException("Bad corner flag for drawable " + SidesEnding(title, text), "GetSidesFromAttribute",
                         __LINE__);
    CvDrawable::Sides sides = 0;
    for (const char letter : text)
    {
        switch (std::tolower(static_cast<unsigned char>(letter)))
        {
        case 'a':
            sides = CvDrawable::kAllSides;
            break;
        case 't':
            sides |= CvDrawable::kTop;
            break;
        case 'b':
            sides |= CvDrawable::kBottom;
            break;
        case 'l':
            sides |= CvDrawable::kLeft;
            break;
        case 'r':
            sides |= CvDrawable::kRight;
            break;
        default:
            throw CException("Unknown Corner flag '" + std::string(1, letter) + "' for drawable " +
                                 SidesEnding(title, text),
                             "GetSidesFromAttribute", __LINE__);
        }
    }
    return sides;
}

CvDrawable::CvDrawable(std::string title) : IDrawable(std::move(title)) {}

CvDrawable::~CvDrawable() = default;

// Placement and links.

void CvDrawable::SetBounds(const juce::Rectangle<float>& bounds)
{
    m_bounds = bounds;
    if (m_absoluteArea)
    {
        const auto& a = *m_absoluteArea;
        SetRelativeArea({a.getX(), a.getY(), a.getWidth() > 0.0f ? a.getWidth() : bounds.getWidth(),
                         a.getHeight() > 0.0f ? a.getHeight() : bounds.getHeight()});
    }
    PassAreaToLayers();
}

void CvDrawable::SetRelativeArea(const juce::Rectangle<float>& area)
{
    StoreArea(area);
    PassAreaToLayers();
}

void CvDrawable::PassAreaToLayers()
{
    const juce::Rectangle<float> area = GetArea();
    m_background.SetBounds(area);
    m_border.SetBounds(area);
    m_textLayer.SetBounds(area);
    m_foreground.SetBounds(area);
}

void CvDrawable::SetParent(IDrawable* parent)
{
    IDrawable::SetParent(parent);
    auto* skin = dynamic_cast<CvDrawable*>(GetParent());
    m_background.SetParent(skin != nullptr ? &skin->m_background : nullptr);
    m_border.SetParent(skin != nullptr ? &skin->m_border : nullptr);
    m_textLayer.SetParent(skin != nullptr ? &skin->m_textLayer : nullptr);
    m_foreground.SetParent(skin != nullptr ? &skin->m_foreground : nullptr);
}

IDrawable* CvDrawable::GetParent() const
{
    return IDrawable::GetParent();
}

void CvDrawable::SetContext(Context* context)
{
    IDrawable::SetContext(context);
    m_background.SetContext(context);
    m_border.SetContext(context);
    m_textLayer.SetContext(context);
    m_foreground.SetContext(context);
}

void CvDrawable::SetRepaintHandler(RepaintHandler* handler)
{
    IDrawable::SetRepaintHandler(handler);
    m_background.SetRepaintHandler(handler);
    m_border.SetRepaintHandler(handler);
    m_textLayer.SetRepaintHandler(handler);
    m_foreground.SetRepaintHandler(handler);
}

// Own properties.

float CvDrawable::GetRoundedCornersSize() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_roundedCornersSize);
    return holder != nullptr ? *holder->m_roundedCornersSize * holder->GetUIScale() : 0.0f;
}

void CvDrawable::SetRoundedCornersSize(float size)
{
    SetOptional(m_roundedCornersSize, size / GetUIScale());
}

CvDrawable::Sides CvDrawable::GetRoundedCorners() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_roundedCorners);
    return holder != nullptr ? *holder->m_roundedCorners : 0;
}

void CvDrawable::SetRoundedCorners(Sides corners)
{
    SetOptional(m_roundedCorners, corners);
}

bool CvDrawable::IsBorderEnabled() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_borderEnabled);
    return holder != nullptr && *holder->m_borderEnabled;
}

void CvDrawable::SetBorderEnabled(bool enabled)
{
    SetOptional(m_borderEnabled, enabled);
}

bool CvDrawable::IsTextDisplayed() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_textDisplayed);
    return holder == nullptr || *holder->m_textDisplayed;
}

void CvDrawable::SetTextDisplayed(bool displayed)
{
    SetOptional(m_textDisplayed, displayed);
}

float CvDrawable::GetBorderOffset() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_borderOffset);
    return holder != nullptr ? *holder->m_borderOffset * holder->GetUIScale() : 0.0f;
}

void CvDrawable::SetBorderOffset(float offset)
{
    SetOptional(m_borderOffset, offset / GetUIScale());
}

CvDrawable::Sides CvDrawable::GetBorderStyle() const
{
    const CvDrawable* holder = Holder(&CvDrawable::m_borderStyle);
    return holder != nullptr ? *holder->m_borderStyle : kAllSides;
}

void CvDrawable::SetBorderStyle(Sides style)
{
    SetOptional(m_borderStyle, style);
}

CvDrawable::Sides CvDrawable::ParseRoundedCorners(const std::string& text, const std::string& title)
{
    return GetSidesFromAttribute(text, title, 2);
}

// Outlines.

bool CvDrawable::BorderCounts() const
{
    return IsBorderEnabled() && GetBorderStyle() != 0 && !m_border.IsInvisible();
}

DrawableShape CvDrawable::ComputeShape(const std::optional<juce::Rectangle<float>>& area) const
{
    const juce::Rectangle<float> r = area.value_or(GetArea());
    const float c = GetRoundedCornersSize();
    const Sides k = GetRoundedCorners();
    const float o = GetBorderOffset();
    const juce::Rectangle<float> inset(r.getX() + o, r.getY() + o, std::max(r.getWidth() - 2.0f * o, 0.0f),
                                       std::max(r.getHeight() - 2.0f * o, 0.0f));
    DrawableShape shape;
    if (k != 0 && c > 0.0f)
    {
        float radius = c;
        if (BorderCounts())
            radius = std::max(c - o + m_border.GetPaintedThickness(), 0.0f);
        shape.kind = DrawableShape::Kind::Path;
        shape.path.addRoundedRectangle(inset.getX(), inset.getY(), inset.getWidth(), inset.getHeight(),
                                       radius, radius, (k & 5) != 0, (k & 9) != 0, (k & 6) != 0,
                                       (k & 10) != 0);
        shape.rect = r.getWidth() > 0.0f && r.getHeight() > 0.0f ? r : shape.path.getBounds();
    }
    else
        shape.rect = inset;
    return shape;
}

DrawableShape CvDrawable::ComputeBorderShape(const std::optional<float>& thickness,
                                             const std::optional<juce::Rectangle<float>>& area) const
{
    const juce::Rectangle<float> r = area.value_or(GetArea());
    const float c = GetRoundedCornersSize();
    const Sides k = GetRoundedCorners();
    const float t = thickness.value_or(m_border.GetPaintedThickness());
    const float x = r.getX() + t / 2.0f;
    const float y = r.getY() + t / 2.0f;
    const float w = std::max(r.getWidth() - t, 0.0f);
    const float h = std::max(r.getHeight() - t, 0.0f);
    const float x2 = x + w;
    const float y2 = y + h;

    DrawableShape shape;
    shape.kind = DrawableShape::Kind::Path;
    juce::Path& path = shape.path;
    const Sides s = GetBorderStyle();
    if (s == kAllSides)
    {
        if (k != 0)
            path.addRoundedRectangle(x, y, w, h, c, c, (k & 5) != 0, (k & 9) != 0, (k & 6) != 0,
                                     (k & 10) != 0);
        else
            path.addRectangle(x, y, w, h);
    }
    else
    {
        const bool top = (s & kTop) != 0;
        const bool bottom = (s & kBottom) != 0;
        const bool left = (s & kLeft) != 0;
        const bool right = (s & kRight) != 0;
        const bool topLeft = (k & 5) != 0;
        const bool topRight = (k & 9) != 0;
        const bool bottomLeft = (k & 6) != 0;
        const bool bottomRight = (k & 10) != 0;
        const float rx = std::min(w / 2.0f, c);
        const float ry = std::min(h / 2.0f, c);
        const float half = t / 2.0f;
        constexpr float kControl = 0.45f;
        // A side that continues the previous one starts where that one ended.
        const auto continueTo = [&path](float px, float py)
        {
            if (path.getCurrentPosition() != juce::Point<float>(px, py))
                path.lineTo(px, py);
        };

        if (top)
        {
            const float from = topLeft ? x + rx : (left ? x : r.getX());
            const float to = topRight ? x2 - rx : (right ? x2 : x2 + half);
            path.startNewSubPath(from, y);
            path.lineTo(to, y);
            if (topRight && right)
                path.cubicTo(x2 - kControl * rx, y, x2, y + kControl * ry, x2, y + ry);
        }
        if (right)
        {
            const float from = topRight ? y + ry : (top ? y : r.getY());
            const float to = bottomRight ? y2 - ry : (bottom ? y2 : y2 + half);
            if (top)
                continueTo(x2, from);
            else
                path.startNewSubPath(x2, from);
            path.lineTo(x2, to);
            if (bottomRight && bottom)
                path.cubicTo(x2, y2 - kControl * ry, x2 - kControl * rx, y2, x2 - rx, y2);
        }
        if (bottom)
        {
            const float from = bottomRight ? x2 - rx : (right ? x2 : x2 + half);
            const float to = bottomLeft ? x + rx : (left ? x : r.getX());
            if (right)
                continueTo(from, y2);
            else
                path.startNewSubPath(from, y2);
            path.lineTo(to, y2);
            if (bottomLeft && left)
                path.cubicTo(x + kControl * rx, y2, x, y2 - kControl * ry, x, y2 - ry);
        }
        if (left)
        {
            const float from = bottomLeft ? y2 - ry : (bottom ? y2 : y2 + half);
            const float to = topLeft ? y + ry : (top ? y : r.getY());
            if (bottom)
                continueTo(x, from);
            else
                path.startNewSubPath(x, from);
            path.lineTo(x, to);
            if (topLeft && top)
                path.cubicTo(x, y + kControl * ry, x + kControl * rx, y, x + rx, y);
        }
    }
    shape.rect = r.getWidth() > 0.0f && r.getHeight() > 0.0f ? r : path.getBounds();
    return shape;
}

DrawableShape CvDrawable::GetShape() const
{
    return ComputeShape();
}

DrawableShape CvDrawable::GetInnerShape() const
{
    const float t = IsBorderEnabled() ? m_border.GetPaintedThickness() : 0.0f;
    DrawableShape shape = GetShape();
    if (t == 0.0f)
        return shape;
    if (shape.kind != DrawableShape::Kind::Path)
    {
        const auto& r = shape.rect;
        shape.rect = {r.getX() + t, r.getY() + t, std::max(r.getWidth() - 2.0f * t, 0.0f),
                      std::max(r.getHeight() - 2.0f * t, 0.0f)};
        return shape;
    }
    const juce::Rectangle<float> b = shape.path.getBounds();
    shape.path.applyTransform(juce::AffineTransform::scale(1.0f - 2.0f * t / std::max(b.getWidth(), 1.0f),
                                                           1.0f - 2.0f * t / std::max(b.getHeight(), 1.0f))
                                  .translated(t, t));
    shape.rect = shape.path.getBounds();
    return shape;
}

juce::Path CvDrawable::ShapeToPath(const DrawableShape& shape)
{
    if (shape.kind == DrawableShape::Kind::Path)
        return shape.path;
    juce::Path path;
    if (shape.kind == DrawableShape::Kind::Ellipse)
        path.addEllipse(shape.rect);
    else
        path.addRectangle(shape.rect);
    return path;
}

// Painting.

void CvDrawable::Draw(juce::Graphics& g) const
{
    m_background.Fill(g, ComputeShape());
    DrawText(g);
    DrawBorder(g);
    m_foreground.Fill(g, ComputeShape());
}

void CvDrawable::DrawText(juce::Graphics& g) const
{
    if (!IsTextDisplayed() || m_textLayer.IsInvisible())
        return;
    const juce::Point<float> origin = GetArea().getPosition();
    if (origin.x == 0.0f && origin.y == 0.0f)
    {
        m_textLayer.Draw(g);
        return;
    }
    const juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation(origin.x, origin.y));
    m_textLayer.Draw(g);
}

void CvDrawable::DrawBorder(juce::Graphics& g) const
{
    if (!IsBorderEnabled() || GetBorderStyle() == 0 || m_border.IsInvisible())
        return;
    m_border.Stroke(g, ComputeBorderShape());
}

void CvDrawable::FillShapeWithColour(juce::Graphics& g, juce::Colour colour) const
{
    if (colour.getAlpha() == 0)
        return;
    const DrawableShape shape = ComputeShape();
    g.setColour(colour);
    if (shape.kind == DrawableShape::Kind::Rectangle)
        g.fillRect(shape.rect);
    else
        g.fillPath(ShapeToPath(shape));
}

void CvDrawable::DrawBorderWithColour(juce::Graphics& g, juce::Colour colour,
                                      const juce::Rectangle<float>& area, float thickness) const
{
    // A layer of its own that inherits every stroke setting of the border; set quietly, as it only
    // lives for this stroke.
    StrokeDrawable stroke;
    stroke.IDrawable::SetParent(const_cast<StrokeDrawable*>(&m_border));
    stroke.m_colour = colour;
    stroke.m_thickness = thickness / stroke.GetUIScale();
    const bool useArea = area.getWidth() > 0.0f && area.getHeight() > 0.0f;
    stroke.Stroke(g, ComputeBorderShape(thickness, useArea ? std::optional(area) : std::nullopt));
}

// Text and colour forwarding.

void CvDrawable::SetText(const std::string& text)
{
    if (text != m_textLayer.GetRawText())
        m_textLayer.SetText(text);
}

const std::string& CvDrawable::GetText() const
{
    return m_textLayer.GetText();
}

void CvDrawable::SetTextColour(juce::Colour colour)
{
    m_textLayer.SetTextColour(colour);
}

juce::Colour CvDrawable::GetTextColour() const
{
    return m_textLayer.GetTextColour();
}

void CvDrawable::SetTextFont(const juce::Font& font, bool takeSize)
{
    m_textLayer.SetFontFace(font);
    if (takeSize)
        m_textLayer.SetFontSize(font.getHeightInPoints());
}

void CvDrawable::SetBackgroundColour(juce::Colour colour)
{
    m_background.SetColour(colour);
}

bool CvDrawable::IsEllipsized() const
{
    return m_textLayer.GetEllipsize();
}

void CvDrawable::SetEllipsize(bool value)
{
    m_textLayer.SetEllipsize(value);
}

float CvDrawable::GetFontSize() const
{
    return m_textLayer.GetFontSize();
}

void CvDrawable::SetFontSize(float size)
{
    m_textLayer.SetFontSize(size);
}

std::string CvDrawable::GetFontName() const
{
    return m_textLayer.GetFontName();
}

juce::Rectangle<float> CvDrawable::CurrentTextArea() const
{
    return m_textLayer.GetArea();
}

void CvDrawable::StoreTextArea(const juce::Rectangle<float>& area)
{
    m_textLayer.SetRelativeArea(area);
}

float CvDrawable::GetTextX() const
{
    return CurrentTextArea().getX();
}

float CvDrawable::GetTextY() const
{
    return CurrentTextArea().getY();
}

float CvDrawable::GetTextWidth() const
{
    return CurrentTextArea().getWidth();
}

float CvDrawable::GetTextHeight() const
{
    return CurrentTextArea().getHeight();
}

void CvDrawable::SetTextX(float x)
{
    StoreTextArea(CurrentTextArea().withX(x));
}

void CvDrawable::SetTextY(float y)
{
    StoreTextArea(CurrentTextArea().withY(y));
}

void CvDrawable::SetTextWidth(float width)
{
    StoreTextArea(CurrentTextArea().withWidth(std::max(width, 0.0f)));
}

void CvDrawable::SetTextHeight(float height)
{
    StoreTextArea(CurrentTextArea().withHeight(std::max(height, 0.0f)));
}

// Layout reading.

void CvDrawable::InitFromXML(const Node* node, const Node* styleNode, Shared& shared,
                             const std::string& prefix, bool readBounds)
{
    if (XMLUtils::HasAttributeWithPrefix(prefix + "bg-", node, styleNode))
        m_background.InitFromXML(node, styleNode, shared, prefix + "bg-", false);
    if (XMLUtils::HasAttributeWithPrefix(prefix + "border-", node, styleNode))
        m_border.InitFromXML(node, styleNode, shared, prefix + "border-", false);
    if (XMLUtils::HasAttributeWithPrefix(prefix + "text", node, styleNode))
        m_textLayer.InitFromXML(node, styleNode, shared, prefix, true);
    if (XMLUtils::HasAttributeWithPrefix(prefix + "fg-", node, styleNode))
        m_foreground.InitFromXML(node, styleNode, shared, prefix + "fg-", false);

    if (const auto corners = ReadResolved(node, styleNode, shared, prefix + "rounded-corners");
        corners && !corners->empty())
        m_roundedCorners = GetSidesFromAttribute(*corners, m_title, 2);
    m_roundedCornersSize = XMLUtils::GetOptionalEvaluatedAttribute<float>(
        "rounded-corners-size", prefix, node, styleNode, shared.numericConstants, kMostFloat);
    if (m_roundedCornersSize && *m_roundedCornersSize > 0.0f && GetRoundedCorners() == 0)
        m_roundedCorners = kAllSides;
    m_borderOffset = XMLUtils::GetOptionalEvaluatedAttribute<float>("border-offset", prefix, node, styleNode,
                                                                    shared.numericConstants, kMostFloat);
    if (const auto style = ReadResolved(node, styleNode, shared, prefix + "border-style");
        style && !style->empty())
        m_borderStyle = GetSidesFromAttribute(*style, m_title, 3);
    m_borderEnabled = ReadBool(node, styleNode, shared, prefix + "border");
    if (m_border.GetThickness() > 0.0f && !IsBorderEnabled() && !m_borderEnabled)
        m_borderEnabled = true;
    m_textDisplayed = ReadBool(node, styleNode, shared, prefix + "text-display");
    if (readBounds)
        LoadBoundsAttributes(node, styleNode, shared, prefix);
    if (!prefix.empty())
        return;

    // What only the base skin reads.
    if (Gradient::HasAttributes(node, styleNode, std::string()))
    {
        Gradient gradient = Gradient::GetDefault();
        gradient.InitFromXML(node, styleNode, shared, m_title, std::string());
        m_background.SetGradient(gradient);
    }
    if (const auto font = ReadResolved(node, styleNode, shared, "font"); font && !font->empty())
        m_textLayer.SetFontFace(CSingleton<CvFont>::getInstance()->GetFont(*font));
    if (const auto size = XMLUtils::GetOptionalEvaluatedAttribute<float>("fontsize", node, styleNode,
                                                                         shared.numericConstants, kMostFloat))
        m_textLayer.SetFontSize(*size);
    if (const auto ellipsize = ReadBool(node, styleNode, shared, "ellipsize"))
        m_textLayer.SetEllipsize(*ellipsize);
    if (m_textLayer.GetLayoutMode() == TextDrawable::LayoutMode::Fitted)
    {
        if (const auto lines = XMLUtils::GetOptionalEvaluatedAttribute<int>(
                "fitted-max-lines", node, styleNode, shared.numericConstants))
            m_textLayer.SetFittedMaxLines(*lines);
        if (const auto squeeze = XMLUtils::GetOptionalEvaluatedAttribute<float>(
                "fitted-horizontal-squeeze", node, styleNode, shared.numericConstants, kMostFloat))
            m_textLayer.SetFittedMaxAmount(*squeeze);
    }
    if (const auto underline = XMLUtils::GetOptionalEvaluatedAttribute<float>(
            "underline", node, styleNode, shared.numericConstants, kMostFloat))
        m_textLayer.SetUnderline(*underline != 0.0f);
    if (const auto upper = XMLUtils::GetOptionalEvaluatedAttribute<float>(
            "uppercase", node, styleNode, shared.numericConstants, kMostFloat))
        m_textLayer.SetTextCase(*upper != 0.0f ? TextDrawable::TextCase::Upper
                                               : TextDrawable::TextCase::None);
    if (const auto spacing = XMLUtils::GetOptionalEvaluatedAttribute<float>(
            "text-spacing", node, styleNode, shared.numericConstants, kMostFloat))
        m_textLayer.SetCharSpacing(*spacing);
}

// The attribute map.

const DeclarativeUI::AttributesMap& CvDrawable::GetAttributesMap() const
{
    static const AttributesMap map = []
    {
        using C = CvDrawable;
        AttributesMap m("drawable");
        const FilledDrawable fill;
        const StrokeDrawable stroke;
        const TextDrawable text;
        m.DefSubMap<C, FilledDrawable>("bg-", &C::m_background, fill.GetAttributesMap());
        m.DefSubMap<C, FilledDrawable>("fg-", &C::m_foreground, fill.GetAttributesMap());
        m.DefSubMap<C, TextDrawable>("", &C::m_textLayer, text.GetAttributesMap());
        m.DefSubMap<C, StrokeDrawable>("border-", &C::m_border, stroke.GetAttributesMap());

        m.DefWrapped<C, std::string>(
            "title", [](const C& d) { return d.GetTitle(); },
            [](C& d, const std::string& v) { d.SetTitle(v); }, std::string());
        m.DefWrapped<C, bool>("border", &C::IsBorderEnabled, &C::SetBorderEnabled, false);
        m.DefWrapped<C, int>("border-style", &C::GetBorderStyle, &C::SetBorderStyle, kAllSides);
        m.DefWrapped<C, int>("rounded-corners", &C::GetRoundedCorners, &C::SetRoundedCorners, 0);
        m.DefineOrGet("rounded-corners").parser =
            AttributesMap::WrapParser([](const std::string& value, const std::string& name)
                                      { return ParseRoundedCorners(value, name); });
        m.DefWrapped<C, float>("rounded-corners-size", &C::GetRoundedCornersSize, &C::SetRoundedCornersSize,
                               0.0f);
        m.DefWrapped<C, float>("border-offset", &C::GetBorderOffset, &C::SetBorderOffset, 0.0f);
        m.DefWrapped<C, std::string>("text", &C::GetText, &C::SetText, std::string());
        m.DefWrapped<C, bool>("ellipsize", &C::IsEllipsized, &C::SetEllipsize, false);
        m.DefWrapped<C, float>("text-x", &C::GetTextX, &C::SetTextX, 0.0f);
        m.DefWrapped<C, float>("text-y", &C::GetTextY, &C::SetTextY, 0.0f);
        m.DefWrapped<C, float>("text-w", &C::GetTextWidth, &C::SetTextWidth, 0.0f);
        m.DefWrapped<C, float>("text-h", &C::GetTextHeight, &C::SetTextHeight, 0.0f);
        m.DefWrapped<C, juce::Colour>("text-color", &C::GetTextColour, &C::SetTextColour,
                                      juce::Colour(0xff000000u));
        m.DefWrapped<C, int>(
            "text-justify", [](const C& d) { return d.m_textLayer.GetJustification(); },
            [](C& d, int v) { d.m_textLayer.SetJustification(v); }, TextDrawable::kDefaultJustification);
        m.DefineOrGet("text-justify").parser =
            AttributesMap::WrapParser([](const std::string& value, const std::string& name)
                                      { return GetJustificationFromAttribute(value, name); });
        m.DefWrapped<C, bool>("text-display", &C::IsTextDisplayed, &C::SetTextDisplayed, true);
        m.DefWrapped<C, int>(
            "fitted-max-lines", [](const C& d) { return d.m_textLayer.GetFittedMaxLines(); },
            [](C& d, int v) { d.m_textLayer.SetFittedMaxLines(v); }, TextDrawable::kDefaultFittedMaxLines);
        m.DefWrapped<C, float>(
            "fitted-horizontal-squeeze", [](const C& d) { return d.m_textLayer.GetFittedMaxAmount(); },
            [](C& d, float v) { d.m_textLayer.SetFittedMaxAmount(v); }, 0.0f);
        m.DefWrapped<C, float>("fontsize", &C::GetFontSize, &C::SetFontSize, TextDrawable::kDefaultFontSize);
        m.DefWrapped<C, std::string>(
            "font", [](const C& d) { return d.GetFontName(); },
            [](C& d, const std::string& v)
            { d.SetTextFont(CSingleton<CvFont>::getInstance()->GetFont(v), false); },
            std::string("<Sans-Serif>"));
        m.DefWrapped<C, bool>(
            "underline", [](const C& d) { return d.m_textLayer.GetUnderline(); },
            [](C& d, bool v) { d.m_textLayer.SetUnderline(v); }, false);
        m.DefWrapped<C, bool>(
            "uppercase",
            [](const C& d) { return d.m_textLayer.GetTextCase() == TextDrawable::TextCase::Upper; },
            [](C& d, bool v)
            { d.m_textLayer.SetTextCase(v ? TextDrawable::TextCase::Upper : TextDrawable::TextCase::None); },
            false);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib
