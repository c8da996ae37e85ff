// The GUI's colour class as an attribute: stored, compared and read back as ARGB.

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

struct Painted : AttributesHolder
{
    juce::Colour fill{0xFF204060};
    juce::Colour GetStroke() const { return stroke; }
    void SetStroke(juce::Colour c) { stroke = c; }
    juce::Colour stroke;

    const AttributesMap& GetAttributesMap() const override
    {
        static const AttributesMap map = []
        {
            AttributesMap m("painted");
            m.DefReadWrite<Painted, juce::Colour, juce::Colour>("fill", &Painted::fill,
                                                                juce::Colour(0xFF204060))
                .DefWrapped<Painted, juce::Colour>("stroke", &Painted::GetStroke, &Painted::SetStroke,
                                                   juce::Colour());
            return m;
        }();
        return map;
    }
};

TEST(JuceColourAttribute, RoundTripsThroughAttributeValues)
{
    const AttributeValue value(juce::Colours::red);
    EXPECT_EQ(value.GetKind(), AttributeKind::Colour);
    const juce::Colour back = value.AsColour();
    EXPECT_EQ(back, juce::Colours::red);
    EXPECT_EQ(AttributeValue("80FF0000").ToColour().argb, juce::Colour(0x80FF0000).getARGB());

    Painted painted;
    const auto& map = painted.GetAttributesMap();
    EXPECT_EQ(map.GetAttributeDef("fill").kind, AttributeKind::Colour);
    map.GetAttributeDef("fill").setter(painted, juce::Colours::blue);
    map.GetAttributeDef("stroke").setter(painted, AttributeValue("#FF00FF00").ToColour());
    EXPECT_EQ(painted.fill, juce::Colours::blue);
    EXPECT_EQ(painted.stroke, juce::Colour(0xFF00FF00));
    EXPECT_EQ(map.GetAttributeDef("stroke").getter(painted), AttributeValue(juce::Colour(0xFF00FF00)));
    EXPECT_THROW(map.GetAttributeDef("fill").setter(painted, 5), std::invalid_argument);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
