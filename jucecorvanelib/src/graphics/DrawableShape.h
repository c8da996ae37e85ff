#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace Corvane::JuceCorvaneLib
{

// The outline record that the drawables exchange: the skin computes it, the fill and stroke layers
// paint it, the component effects cast shadows from it and widgets clip to it.
struct DrawableShape
{
    enum class Kind : std::int32_t
    {
        Rectangle = 0,
        Ellipse = 1,
        Path = 2,
    };

    Kind kind = Kind::Rectangle;
    // The outline of a Path; empty for the other kinds.
    juce::Path path;
    // The box of a Rectangle or an Ellipse; for a Path, the rectangle in which a gradient is placed.
    juce::Rectangle<float> rect;

    // True unless the shape equals the default shape (path bounds are not compared).
    static bool DiffersFromDefault(const DrawableShape& shape);
};

} // namespace Corvane::JuceCorvaneLib
