#pragma once

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

enum class GradientType : std::int32_t
{
    Linear = 0,
    Radial = 1,
    Angular = 2,
};

// The gradient definition of the drawable layers as layouts write it: a direction in fractions of
// the painted area, colour stops, a length, a mirror switch and a kind. A plain value, converted at
// every paint into a colour gradient placed on the painted shape.
class Gradient
{
public:
    struct ColourStop
    {
        float position = 0.0f;
        juce::Colour colour;
        bool operator==(const ColourStop& other) const
        {
            return position == other.position && colour == other.colour;
        }
    };

    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 1.0f;
    std::vector<ColourStop> colours;
    float size = 1.0f;
    bool mirror = false;
    GradientType type = GradientType::Linear;

    // From the top edge to the bottom edge of the area, without stops; shared, never modified.
    static const Gradient& GetDefault();

    // Assigns every field from the layout attributes prefix + "gradient-…".
    void InitFromXML(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                     DeclarativeUI::BasicShared& shared, const std::string& componentName,
                     const std::string& prefix);
    static bool HasAttributes(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                              const std::string& prefix);
    // "pos,colour;pos,colour;…" or a single colour; without shared data colours are plain colour texts.
    static std::vector<ColourStop> ParseColors(const std::string& text,
                                               const DeclarativeUI::BasicShared* shared);
    // "up", "down", "left", "right" or "x0,y0,x1,y1".
    static std::array<float, 4> ParseDirection(const std::string& text, const std::string& componentName);
    static std::string ColorsToString(const std::vector<ColourStop>& stops);
    std::string DirectionToString() const;

    // The colour gradient placed on the area; stops the definition leaves out come from the layer colour.
    // JUCE's colour gradient has no angular kind: an angular definition gives the points and stops,
    // and SetFill paints the sweep.
    juce::ColourGradient ToColourGradient(const juce::Rectangle<float>& area, juce::Colour layerColour) const;
    // Makes the gradient the fill of g for painting within `covered` (user coordinates).
    void SetFill(juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour layerColour,
                 const juce::Rectangle<float>& covered) const;

    bool operator!=(const Gradient& other) const;
    bool operator==(const Gradient& other) const { return !(*this != other); }

    // Adds "gradient-size", "gradient-type", "mirror-gradient", "gradient-color" and
    // "gradient-direction" (each with the prefix) to a holder class's map. Reads go through `get`,
    // writes change the holder's own gradient from `forWrite` in place, without a repaint.
    template <typename T>
    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map, Gradient& (T::*forWrite)(),
                                   const Gradient& (T::*get)() const, const std::string& prefix);
};

template <typename T>
void Gradient::AddAttributesToMap(DeclarativeUI::AttributesMap& map, Gradient& (T::*forWrite)(),
                                  const Gradient& (T::*get)() const, const std::string& prefix)
{
    map.DefWrapped<T, float>(
        prefix + "gradient-size", [get](const T& holder) { return (holder.*get)().size; },
        [forWrite](T& holder, float value) { (holder.*forWrite)().size = value; }, 1.0f);
    map.DefWrapped<T, int>(
        prefix + "gradient-type", [get](const T& holder) { return static_cast<int>((holder.*get)().type); },
        [forWrite](T& holder, int value) { (holder.*forWrite)().type = static_cast<GradientType>(value); },
        0);
    map.DefWrapped<T, bool>(
        prefix + "mirror-gradient", [get](const T& holder) { return (holder.*get)().mirror; },
        [forWrite](T& holder, bool value) { (holder.*forWrite)().mirror = value; }, false);
    map.DefWrapped<T, std::string>(
        prefix + "gradient-color", [get](const T& holder) { return ColorsToString((holder.*get)().colours); },
        [forWrite](T& holder, const std::string& text)
        {
            auto stops = ParseColors(text, nullptr);
            (holder.*forWrite)().colours = std::move(stops);
        },
        std::string());
    map.DefWrapped<T, std::string>(
        prefix + "gradient-direction", [get](const T& holder) { return (holder.*get)().DirectionToString(); },
        [forWrite](T& holder, const std::string& text)
        {
            const auto direction = ParseDirection(text, std::string());
            Gradient& gradient = (holder.*forWrite)();
            gradient.x0 = direction[0];
            gradient.y0 = direction[1];
            gradient.x1 = direction[2];
            gradient.y1 = direction[3];
        },
        std::string("down"));
}

} // namespace Corvane::JuceCorvaneLib
