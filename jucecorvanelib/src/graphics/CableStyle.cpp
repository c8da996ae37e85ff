#include "jucecorvanelib/src/graphics/CableStyle.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{

juce::Point<int> Round(const CablePoint& point)
{
    return {static_cast<int>(point.x + 0.5), static_cast<int>(point.y + 0.5)};
}

} // namespace

CableStyle::CableStyle(const std::string& name) : SmartComponent(name)
{
    // The cable never hides the panel's controls from the mouse.
    setInterceptsMouseClicks(false, false);
}

CableStyle::~CableStyle() = default;

void CableStyle::SetWidth(int value)
{
    thickness = value;
}

void CableStyle::BuildColourTable(juce::Colour colour)
{
    const float h = colour.getHue();
    const float s = colour.getSaturation();
    const float b = colour.getBrightness();
    const juce::uint8 a = colour.getAlpha();
    const juce::Colour dark(h, s, std::min(0.5f * b, 1.0f), a);
    const juce::Colour bright(h, s, std::min(2.0f * b, 1.0f), a);
    const juce::Colour light(bright.getHue(), std::min(0.5f * bright.getSaturation(), 1.0f),
                             bright.getBrightness(), bright.getAlpha());
    for (int i = 0; i < 256; ++i)
    {
        const float f = static_cast<float>(255 - i) * 0.003921569f;
        const auto channel = [f](juce::uint8 lightChannel, juce::uint8 darkChannel)
        {
            const int difference = static_cast<int>(lightChannel) - static_cast<int>(darkChannel);
            return static_cast<juce::uint8>(lightChannel -
                                            static_cast<int>(static_cast<float>(difference) * f));
        };
        shading[static_cast<std::size_t>(i)] =
            juce::Colour(channel(light.getRed(), dark.getRed()), channel(light.getGreen(), dark.getGreen()),
                         channel(light.getBlue(), dark.getBlue()), light.getAlpha())
                .getARGB();
    }
}

bool CableStyle::HasMovedEnough(const std::vector<CablePoint>& points) const
{
    int sum = 0;
    const std::size_t count = std::min(points.size(), rounded.size());
    for (std::size_t i = 0; i < count && sum < 11; ++i)
    {
        const juce::Point<int> p = Round(points[i]);
        sum += static_cast<int>(
            std::sqrt(static_cast<double>(std::abs(p.x - rounded[i].x) + std::abs(p.y - rounded[i].y))));
    }
    return sum >= 11;
}

void CableStyle::UpdatePath(const std::vector<CablePoint>& points)
{
    const int t = thickness;
    int x = getX();
    int y = getY();
    const auto segment = [&](juce::Point<int> p, juce::Point<int> q)
    {
        return juce::Rectangle<int>(std::min(p.x, q.x) - x - t, std::min(p.y, q.y) - y - t,
                                    std::abs(p.x - q.x) + 2 * t, std::abs(p.y - q.y) + 2 * t);
    };
    juce::Rectangle<int> dirty;
    const auto add = [&dirty](const juce::Rectangle<int>& area)
    {
        if (area.getWidth() > 0 && area.getHeight() > 0)
            dirty = dirty.getUnion(area);
    };
    const std::size_t count = std::min({points.size(), rounded.size(), pointCount});
    for (std::size_t i = 1; i < count; ++i)
        add(segment(rounded[i - 1], rounded[i]));

    int minX = INT_MAX, minY = INT_MAX, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        rounded[i] = Round(points[i]);
        minX = std::min(minX, rounded[i].x);
        minY = std::min(minY, rounded[i].y);
        maxX = std::max(maxX, rounded[i].x);
        maxY = std::max(maxY, rounded[i].y);
    }
    if (count == 0)
        return;
    if (std::abs(minX - x) > 5 || std::abs(minY - y) > 5 || std::abs(maxX - (x + getWidth())) > 5 ||
        std::abs(maxY - (y + getHeight())) > 5)
    {
        setBounds(minX - 10, minY - 10, maxX - minX + 20, maxY - minY + 20);
        x = getX();
        y = getY();
    }

    path.clear();
    path.startNewSubPath(static_cast<float>(rounded[0].x - x), static_cast<float>(rounded[0].y - y));
    for (std::size_t i = 1; i < count; ++i)
    {
        path.lineTo(static_cast<float>(rounded[i].x - x), static_cast<float>(rounded[i].y - y));
        add(segment(rounded[i - 1], rounded[i]));
    }
    if (!isVisible())
        return;
    const juce::Rectangle<int> area = dirty.getIntersection(GetPaintingBounds() - getPosition());
    if (!area.isEmpty())
        repaint(area);
}

void CableStyle::PaintContent(juce::Graphics& g)
{
    const float t = static_cast<float>(thickness);
    for (int k = 0; static_cast<float>(k) < 0.5f * t; ++k)
    {
        // A tube of 2 pixels or less has only its outer shade.
        const float scaled = t > 2.0f ? 512.0f * static_cast<float>(k) / (t - 2.0f) : 0.0f;
        const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(scaled), 0, 255));
        juce::Colour colour(shading[index]);
        if (k == 0)
            colour = colour.withAlpha(static_cast<juce::uint8>(0x80));
        g.setColour(colour);
        g.strokePath(path,
                     juce::PathStrokeType(t * 0.6666667f - static_cast<float>(k),
                                          juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
    }
}

} // namespace Corvane::JuceCorvaneLib
