#pragma once

#include "basictools/xml/xml_tools.h"

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

// The parameters of one shadow as layouts declare them (prefix + "shadow", "shadow-color",
// "shadow-radius", "shadow-offset"); radius and offset are in design units, scaled when drawn.
// Used by the component effects and by widgets that draw shadows of their own.
struct ShadowEffect
{
    bool enabled = true;
    juce::Colour colour{0xff000000u};
    float radius = 0.0f;
    juce::Point<int> offset;
    // Cast inside the outline instead of outside.
    bool inner = false;

    void ReadAttributes(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                        DeclarativeUI::BasicShared& shared, const std::string& prefix);

    bool operator==(const ShadowEffect& other) const
    {
        return enabled == other.enabled && colour == other.colour && radius == other.radius &&
               offset == other.offset && inner == other.inner;
    }
};

} // namespace Corvane::JuceCorvaneLib
