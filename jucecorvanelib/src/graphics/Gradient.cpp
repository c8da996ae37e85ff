#include "jucecorvanelib/src/graphics/Gradient.h"

#include "basictools/CException.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

constexpr const char* kSource = "jucecorvanelib/src/graphics/Gradient";

const char* const kAttributeNames[] = {"gradient-color", "gradient-direction", "gradient-size",
                                       "gradient-type",  "mirror-gradient",    "radial-gradient"};

bool SameStops(const std::vector<Gradient::ColourStop>& a, const std::vector<Gradient::ColourStop>& b)
{
    if ((a.size() == 1) != (b.size() == 1))
        return false;
    if (a.size() == 1)
        return a.front().colour == b.front().colour;
    return a == b;
}

} // namespace

const Gradient& Gradient::GetDefault()
{
    static const Gradient defaultGradient;
    return defaultGradient;
}

bool Gradient::HasAttributes(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                             const std::string& prefix)
{
    for (const char* name : kAttributeNames)
    {
        if (XMLUtils::GetPrefixedAttribute(name, prefix, node, styleNode) != nullptr)
            return true;
    }
    return false;
}

void Gradient::InitFromXML(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                           DeclarativeUI::BasicShared& shared, const std::string& componentName,
                           const std::string& prefix)
{
    colours = ParseColors(XMLUtils::GetResolvedAttribute(shared, prefix + "gradient-color", node, styleNode)
                              .value_or(std::string()),
                          &shared);
    size = XMLUtils::GetOptionalEvaluatedAttribute<float>("gradient-size", prefix, node, styleNode,
                                                          shared.numericConstants,
                                                          std::numeric_limits<float>::max())
               .value_or(1.0f);
    mirror = XMLUtils::GetBoolAttribute(prefix + "mirror-gradient", node, styleNode, false,
                                        shared.numericConstants);
    const auto direction =
        ParseDirection(XMLUtils::GetResolvedAttribute(shared, prefix + "gradient-direction", node, styleNode)
                           .value_or("down"),
                       componentName);
    x0 = direction[0];
    y0 = direction[1];
    x1 = direction[2];
    y1 = direction[3];
    if (const auto kind = XMLUtils::GetResolvedAttribute(shared, prefix + "gradient-type", node, styleNode))
    {
        if (*kind == "linear")
            type = GradientType::Linear;
        else if (*kind == "radial")
            type = GradientType::Radial;
        else if (*kind == "angular")
            type = GradientType::Angular;
        else
            throw CException("Unknown gradient-type value. Authorized values are: linear, radial & angular.",
                             kSource, __LINE__);
    }
    else
    {
        type = XMLUtils::GetBoolAttribute(prefix + "radial-gradient", node, styleNode, false,
                                          shared.numericConstants)
                   ? GradientType::Radial
                   : GradientType::Linear;
    }
}

std::vector<Gradient::ColourStop> Gradient::ParseColors(const std::string& text,
                                                        const DeclarativeUI::BasicShared* shared)
{
    const auto readColour = [shared](const std::string& colourText) {
        return shared != nullptr ? CvColour::GetColour(*shared, colourText)
                                 : CvColour::ParseColour(colourText);
    };

    std::vector<ColourStop> stops;
    if (text.empty())
        return stops;
    if (text.find(';') == std::string::npos)
    {
        stops.push_back({1.0f, readColour(text)});
        return stops;
    }
    std::vector<std::string> parts;
    stlutils::split(text, parts, ";");
    for (const std::string& part : parts)
    {
        const auto comma = part.find(',');
        if (part.empty() || comma == std::string::npos)
            throw CException(
                "Bad syntax for gradient-color attribute. Expected \"rel_pos,color;rel_pos,color;...\"",
                kSource, __LINE__);
        const double position = XMLUtils::Evaluate(std::string_view(part).substr(0, comma),
                                                   shared != nullptr ? &shared->numericConstants : nullptr);
        stops.push_back({static_cast<float>(position), readColour(part.substr(comma + 1))});
    }
    if (stops.size() < 2 || stops.front().position != 0.0f || stops.back().position != 1.0f)
        throw CException("gradient-color attribute malformed. You must define at least 2 positions & colors. "
                         "First position must be 0.0 and last one must be 1.0.",
                         kSource, __LINE__);
    return stops;
}

std::array<float, 4> Gradient::ParseDirection(const std::string& text, const std::string& componentName)
{
    if (text == "up")
        return {0.0f, 1.0f, 0.0f, 0.0f};
    if (text == "down")
        return {0.0f, 0.0f, 0.0f, 1.0f};
    if (text == "left")
        return {1.0f, 0.0f, 0.0f, 0.0f};
    if (text == "right")
        return {0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<std::string> parts;
    stlutils::split(text, parts, ",");
    if (parts.size() != 4)
        throw CException(
            "[Gradient] GradientDirection must explicit x0, y0, x1 & y1 coordinates for component " +
                componentName,
            kSource, __LINE__);
    std::array<float, 4> values{};
    for (std::size_t i = 0; i < 4; ++i)
        values[i] = static_cast<float>(XMLUtils::Evaluate(parts[i], nullptr));
    return values;
}

std::string Gradient::ColorsToString(const std::vector<ColourStop>& stops)
{
    if (stops.empty())
        return std::string();
    if (stops.size() == 1)
        return stops.front().colour.toDisplayString(true).toStdString();
    std::string text;
    for (const ColourStop& stop : stops)
    {
        if (!text.empty())
            text += ';';
        text +=
            XMLUtils::Detail::FixedSix(stop.position) + "," + stop.colour.toDisplayString(true).toStdString();
    }
    return text;
}

std::string Gradient::DirectionToString() const
{
    using XMLUtils::Detail::FixedSix;
    return FixedSix(x0) + "," + FixedSix(y0) + "," + FixedSix(x1) + "," + FixedSix(y1);
}

juce::ColourGradient Gradient::ToColourGradient(const juce::Rectangle<float>& area,
                                                juce::Colour layerColour) const
{
    juce::ColourGradient cg;
    cg.isRadial = type == GradientType::Radial;
    if (colours.empty())
    {
        cg.addColour(0.0, layerColour.withMultipliedBrightness(0.9f));
        cg.addColour(1.0, layerColour.withMultipliedBrightness(1.1f));
    }
    else if (colours.size() == 1)
    {
        cg.addColour(0.0, layerColour);
        cg.addColour(1.0, colours.front().colour);
    }
    else
    {
        for (const ColourStop& stop : colours)
            cg.addColour(stop.position, stop.colour);
    }

    const juce::Point<float> p0(area.getX() + x0 * area.getWidth(), area.getY() + y0 * area.getHeight());
    const juce::Point<float> p1(area.getX() + x1 * area.getWidth(), area.getY() + y1 * area.getHeight());
    cg.point2 = p1;
    if (!mirror)
    {
        cg.point1 = p1 + (p0 - p1) * size;
        return cg;
    }

    cg.point1 = p0 * 2.0f - p1;
    std::vector<std::pair<double, juce::Colour>> stops;
    for (int i = 0; i < cg.getNumColours(); ++i)
        stops.emplace_back(cg.getColourPosition(i), cg.getColour(i));
    cg.clearColours();
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
    {
        const double l = 0.5 - (1.0 - it->first) * size / 2.0;
        cg.addColour(0.5 - l, it->second);
        cg.addColour(0.5 + l, it->second);
    }
    return cg;
}

void Gradient::SetFill(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour layerColour,
                       const juce::Rectangle<float>& covered) const
{
    const juce::ColourGradient cg = ToColourGradient(area, layerColour);
    if (type != GradientType::Angular)
    {
        g.setGradientFill(cg);
        return;
    }

    // The sweep is painted into an image over the part of `covered` that can be seen, and that
    // image becomes the fill (JUCE tiles image fills, so it must cover all that is painted).
    const juce::Rectangle<int> region =
        covered.getSmallestIntegerContainer().getIntersection(g.getClipBounds());
    if (region.isEmpty())
    {
        g.setColour(juce::Colours::transparentBlack);
        return;
    }
    juce::Image sweep(juce::Image::ARGB, region.getWidth(), region.getHeight(), false);
    {
        juce::Image::BitmapData pixels(sweep, juce::Image::BitmapData::writeOnly);
        const double twoPi = juce::MathConstants<double>::twoPi;
        const double cx = cg.point1.x;
        const double cy = cg.point1.y;
        const double theta0 = std::atan2(cg.point2.x - cx, cy - cg.point2.y);
        for (int y = 0; y < region.getHeight(); ++y)
        {
            const double py = region.getY() + y + 0.5;
            for (int x = 0; x < region.getWidth(); ++x)
            {
                const double px = region.getX() + x + 0.5;
                const double theta = std::atan2(px - cx, cy - py);
                double position = std::fmod(theta - theta0, twoPi);
                if (position < 0.0)
                    position += twoPi;
                pixels.setPixelColour(x, y, cg.getColourAtPosition(position / twoPi));
            }
        }
    }
    g.setFillType(
        juce::FillType(sweep, juce::AffineTransform::translation(static_cast<float>(region.getX()),
                                                                 static_cast<float>(region.getY()))));
}

bool Gradient::operator!=(const Gradient& other) const
{
    return x0 != other.x0 || y0 != other.y0 || x1 != other.x1 || y1 != other.y1 || size != other.size ||
           mirror != other.mirror || type != other.type || !SameStops(colours, other.colours);
}

} // namespace Corvane::JuceCorvaneLib
