#include "jucecorvanelib/src/widgets/SoftVuMeter.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// A band read from a child element alone (no style); "color" is required.
SoftVuMeter::OptionalColour ReadBand(const xml_tools::Node& child, DeclarativeUI::SShared& shared,
                                     float defaultThreshold, IVuMeter& meter)
{
    SoftVuMeter::OptionalColour band;
    band.colour = CvColour::GetColourAttribute("color", &child, nullptr, shared, "");
    band.threshold = meter.DbToPosition(XMLUtils::GetEvaluatedAttribute<float>(
        "threshold", &child, nullptr, defaultThreshold, shared.numericConstants));
    band.gradientColour = CvColour::GetOptionalColourAttribute("gradient-color", &child, nullptr, shared);
    return band;
}

std::vector<const xml_tools::Node*> Children(const xml_tools::Node* node, const char* name)
{
    std::vector<const xml_tools::Node*> found;
    if (node == nullptr)
        return found;
    for (const xml_tools::Node* child = node->first_node(name); child != nullptr;
         child = child->next_sibling(name))
        found.push_back(child);
    return found;
}

} // namespace

SoftVuMeter::SoftVuMeter(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         int paramId)
    : IVuMeter(name, generator, paramId)
{
}

SoftVuMeter::~SoftVuMeter() = default;

const DeclarativeUI::AttributesMap& SoftVuMeter::GetAttributesMap() const
{
    static const DeclarativeUI::AttributesMap map = [base = &SmartComponent::GetAttributesMap()]
    {
        DeclarativeUI::AttributesMap m("softvumeter", *base);
        m.DefReadWrite<SoftVuMeter, float, float>("backlight", &SoftVuMeter::backlight, 0.0f)
            .DefReadWrite<SoftVuMeter, float, float>("glow", &SoftVuMeter::glow, 0.0f)
            .DefReadWrite<SoftVuMeter, float, float>("glow-alpha", &SoftVuMeter::glowAlpha, 0.2f)
            .DefReadWrite<SoftVuMeter, float, float>("separation-thickness",
                                                     &SoftVuMeter::separationThickness, 1.0f);
        return m;
    }();
    return map;
}

void SoftVuMeter::SetAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    IVuMeter::SetAttributes(node, shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto& constants = shared.numericConstants;
    backlight = XMLUtils::GetEvaluatedAttribute<float>("backlight", &node, style, backlight, constants);
    glow = XMLUtils::GetEvaluatedAttribute<float>("glow", &node, style, glow, constants);
    glowAlpha = XMLUtils::GetEvaluatedAttribute<float>("glow-alpha", &node, style, glowAlpha, constants);
    separationThickness = XMLUtils::GetEvaluatedAttribute<float>("separation-thickness", &node, style,
                                                                 separationThickness, constants);

    std::vector<const xml_tools::Node*> bands = Children(&node, "optionalcolor");
    if (bands.empty())
        bands = Children(style, "optionalcolor");
    for (const xml_tools::Node* child : bands)
        optionalColours.push_back(ReadBand(*child, shared, 0.0f, *this));

    const xml_tools::Node* clipping = node.first_node("optionalclippingcolor");
    if (clipping == nullptr && style != nullptr)
        clipping = style->first_node("optionalclippingcolor");
    if (clipping != nullptr)
        clippingColour = ReadBand(*clipping, shared, 1.0f, *this);

    RegisterSlot<void(double, int)>("SetOptionalColorThresholdDB", DeclarativeUI::e_void_double_int,
                                    [this](double db, int index)
                                    { SetBandThreshold(index, DbToPosition(static_cast<float>(db))); });
    RegisterSlot<void(double, int)>("SetOptionalColorThreshold", DeclarativeUI::e_void_double_int,
                                    [this](double value, int index)
                                    {
                                        const auto v = static_cast<float>(value);
                                        SetBandThreshold(index,
                                                         mappingKind == 0 ? AmplitudeToPosition(v) : v);
                                    });
}

void SoftVuMeter::SetBandThreshold(int index, float position)
{
    if (index < 0 || index >= static_cast<int>(optionalColours.size()))
        return;
    optionalColours[static_cast<std::size_t>(index)].threshold = position;
    RepaintMeter();
}

juce::Rectangle<int> SoftVuMeter::GetCustomPaintingBounds() const
{
    if (glow <= 0.0f)
        return {};
    const int w = getWidth();
    const int h = getHeight();
    if (vertical)
    {
        const int d = static_cast<int>(std::ceil((2.0f * glow + 1.0f) * static_cast<float>(w)));
        return {getX() + (w - d) / 2, getY(), d, h};
    }
    const int d = static_cast<int>(std::ceil((2.0f * glow + 1.0f) * static_cast<float>(h)));
    return {getX(), getY() + (h - d) / 2, w, d};
}

bool SoftVuMeter::NeedsRepaint(bool, float oldValue, float newValue)
{
    if (newValue == 0.0f && oldValue != 0.0f)
        return true;
    const float length = static_cast<float>(vertical ? getHeight() : getWidth());
    if (static_cast<int>(oldValue * length) == static_cast<int>(newValue * length))
        return false;
    return std::abs(oldValue - newValue) > 1e-5f;
}

void SoftVuMeter::ClipToRoundedOutline(juce::Graphics& g) const
{
    if (GetRoundedCornersSize() * GetScale() > 0.0f)
        g.reduceClipRegion(CvDrawable::ShapeToPath(GetCurrentDrawable().ComputeShape()));
}

juce::ColourGradient SoftVuMeter::BacklightGradient(juce::Colour colour, juce::Point<float> start,
                                                    juce::Point<float> end) const
{
    const auto lighten = [this](juce::uint8 c)
    { return static_cast<juce::uint8>(static_cast<int>(255.0f - (255.0f - c) / (backlight + 1.0f))); };
    const juce::Colour light = juce::Colour::fromRGBA(lighten(colour.getRed()), lighten(colour.getGreen()),
                                                      lighten(colour.getBlue()), colour.getAlpha());
    juce::ColourGradient gradient(colour, start, colour, end, false);
    gradient.addColour(0.5, light);
    return gradient;
}

void SoftVuMeter::DrawSegment(juce::Graphics& g, const OptionalColour& band, bool first, float from,
                              float to) const
{
    if (vertical != invert)
    {
        from = 1.0f - from;
        to = 1.0f - to;
    }
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const float hs = separationThickness * 0.5f * GetScale();
    const float length = vertical ? h : w;
    const float a = std::ceil(from * length - (first ? 0.0f : hs));
    const float b = std::ceil(to * length + hs);
    const float start = std::min(a, b);
    const float extent = std::max(0.0f, std::abs(a - b));
    const juce::Rectangle<float> area = vertical ? juce::Rectangle<float>(0.0f, start, w, extent)
                                                 : juce::Rectangle<float>(start, 0.0f, extent, h);
    {
        juce::Graphics::ScopedSaveState state(g);
        ClipToRoundedOutline(g);
        if (backlight > 0.0f)
            g.setGradientFill(
                vertical ? BacklightGradient(band.colour, {0.0f, area.getBottom()}, {w, area.getBottom()})
                         : BacklightGradient(band.colour, {start, h}, {start, 0.0f}));
        else if (band.gradientColour)
            g.setGradientFill(vertical
                                  ? juce::ColourGradient(band.colour, 0.0f, area.getY(), *band.gradientColour,
                                                         0.0f, area.getBottom(), false)
                                  : juce::ColourGradient(band.colour, area.getRight(), 0.0f,
                                                         *band.gradientColour, start, 0.0f, false));
        else
            g.setColour(band.colour);
        g.fillRect(area);
    }
    if (glow <= 0.0f)
        return;
    const juce::Rectangle<float> painting = (GetPaintingBounds() - getPosition()).toFloat();
    const int alpha = std::min(255, static_cast<int>(std::lround(band.colour.getAlpha() * glowAlpha)));
    const juce::Colour glowColour = band.colour.withAlpha(static_cast<juce::uint8>(alpha));
    const juce::Colour none(0x00000000u);
    juce::ColourGradient gradient =
        vertical
            ? juce::ColourGradient(none, painting.getX(), area.getBottom(), none, painting.getRight(),
                                   area.getBottom(), false)
            : juce::ColourGradient(none, start, painting.getBottom(), none, start, painting.getY(), false);
    gradient.addColour(glow, glowColour);
    gradient.addColour(1.0 - glow, glowColour);
    g.setGradientFill(gradient);
    g.fillRect(vertical ? juce::Rectangle<float>(painting.getX(), start, painting.getWidth(), extent)
                        : juce::Rectangle<float>(start, painting.getY(), extent, painting.getHeight()));
}

void SoftVuMeter::PaintContent(juce::Graphics& g)
{
    GetBackground().Fill(g, ComputeShape());
    const float level = std::clamp(displayedLevel, 0.0f, 1.0f);
    const float peak = std::clamp(peakLevel, 0.0f, 1.0f);
    const bool clipping = clippingColour && std::max(level, peak) >= clippingColour->threshold;

    OptionalColour base;
    base.colour = GetForeground().GetColour();
    if (GetForeground().IsGradientEnabled())
        base.gradientColour = GetBackground().GetColour();

    // Each optional colour applies from its own threshold up to the next one.
    const std::size_t count = optionalColours.size();
    float from = 0.0f;
    for (std::size_t k = 0; k <= count; ++k)
    {
        const bool ends = k < count && level > optionalColours[k].threshold;
        const float to = ends ? optionalColours[k].threshold : level;
        const OptionalColour& band = clipping ? *clippingColour : (k == 0 ? base : optionalColours[k - 1]);
        DrawSegment(g, band, k == 0, from, to);
        if (!ends)
            break;
        from = to;
    }

    juce::Colour cursor = clipping ? clippingColour->colour : peakColour.value_or(base.colour);
    if (count > 0 && peak > optionalColours[0].threshold)
    {
        if (peakColour)
            cursor = *peakColour;
        else
            for (const OptionalColour& band : optionalColours)
                if (band.threshold < peak)
                    cursor = band.colour;
    }
    if (showPeak && peakLevel > displayedLevel)
    {
        const int w = getWidth();
        const int h = getHeight();
        juce::Rectangle<int> area;
        juce::Point<float> start;
        juce::Point<float> end;
        if (vertical)
        {
            const int size = static_cast<int>(peakCursorRatio * static_cast<float>(h));
            const int y = static_cast<int>((invert ? peak : 1.0f - peak) * static_cast<float>(h)) - size / 2;
            area = {0, y, w, size};
            start = {0.0f, static_cast<float>(y + size)};
            end = {static_cast<float>(w), static_cast<float>(y + size)};
        }
        else
        {
            const int size = static_cast<int>(peakCursorRatio * static_cast<float>(w));
            const int x = static_cast<int>((invert ? 1.0f - peak : peak) * static_cast<float>(w)) - size / 2;
            area = {x, 0, size, h};
            start = {static_cast<float>(x), static_cast<float>(h)};
            end = {static_cast<float>(x), 0.0f};
        }
        juce::Graphics::ScopedSaveState state(g);
        if (backlight > 0.0f)
            g.setGradientFill(BacklightGradient(cursor, start, end));
        else
            g.setColour(cursor);
        ClipToRoundedOutline(g);
        g.fillRect(area);
    }
    DrawBorder(g);
}

} // namespace Corvane::JuceCorvaneLib
