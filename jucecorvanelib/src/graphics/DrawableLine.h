#pragma once

#include "jucecorvanelib/src/graphics/StrokeDrawable.h"

#include <array>
#include <optional>

namespace Corvane::JuceCorvaneLib
{

// A straight line declared in a layout ("line" elements): its end points are kept as fractions of
// the reference size, so the line follows the component when it is resized.
class DrawableLine : public StrokeDrawable
{
public:
    using Line = std::array<float, 4>; // x1, y1, x2, y2

    explicit DrawableLine(std::string title = std::string());
    ~DrawableLine() override;

    void Draw(juce::Graphics& g) const override;
    // Reads the stroke attributes with the prefix "line-" (the given prefix and bounds flag are not
    // used), then "x1", "y1", "x2", "y2" in pixels.
    void InitFromXML(const Node* node, const Node* styleNode, Shared& shared, const std::string& prefix,
                     bool readBounds) override;
    void SetParent(IDrawable* parent) override;
    IDrawable* GetParent() const override;

    // The inherited line as fractions of the reference size; (0, 0, 0, 0) when none.
    Line GetLine() const;
    // End points in pixels, stored as fractions of the nearest reference size; no repaint.
    void SetLine(float x1, float y1, float x2, float y2);

private:
    std::optional<Line> m_line;
};

} // namespace Corvane::JuceCorvaneLib
