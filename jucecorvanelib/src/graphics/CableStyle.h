#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// One point of a simulated cable, in the cable manager's coordinates (y downwards).
struct CablePoint
{
    double x = 0.0, y = 0.0;
    double vx = 0.0, vy = 0.0;
    double mass = 0.0;
    // 0 for a point too light to accelerate.
    double inverseMass = 0.0;
    bool movable = true;
};

// The component that draws one hanging cable: a polyline through the cable's rounded points,
// stroked as a shaded tube from a 256-colour table built from the cable's colour. Its bounds
// follow the points with a margin; it never takes the mouse.
class CableStyle : public DeclarativeUI::SmartComponent
{
public:
    static constexpr std::size_t kPointCount = 40;

    explicit CableStyle(const std::string& name);
    ~CableStyle() override;

    void PaintContent(juce::Graphics& g) override;
    // The tube's thickness; the bounds stay as they are.
    void SetWidth(int value) override;

    void BuildColourTable(juce::Colour colour);
    // Rebuilds the path from the points, moves the bounds when the points left them, and
    // repaints the old and the new path's area.
    void UpdatePath(const std::vector<CablePoint>& points);
    // Whether the points moved enough since the path was built to build it again.
    bool HasMovedEnough(const std::vector<CablePoint>& points) const;

    const std::array<juce::uint32, 256>& GetShadingTable() const { return shading; }
    int GetThickness() const { return thickness; }
    const juce::Path& GetPath() const { return path; }
    const std::array<juce::Point<int>, kPointCount>& GetRoundedPoints() const { return rounded; }

private:
    std::array<juce::uint32, 256> shading{};
    int thickness = 5;
    std::size_t pointCount = kPointCount;
    std::array<juce::Point<int>, kPointCount> rounded{};
    juce::Path path;
};

} // namespace Corvane::JuceCorvaneLib
