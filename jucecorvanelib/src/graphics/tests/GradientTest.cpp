// Gradient definitions: the stop, direction and kind texts of layouts, their text form in
// attribute maps, comparison, placement as a colour gradient, and the angular sweep painted here.

#include "jucecorvanelib/src/graphics/Gradient.h"
#include "jucecorvanelib/src/graphics/FilledDrawable.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::ErrorOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const char* const kMalformed = "gradient-color attribute malformed. You must define at least 2 positions & "
                               "colors. First position must be 0.0 and last one must be 1.0.";
const char* const kBadSyntax =
    "Bad syntax for gradient-color attribute. Expected \"rel_pos,color;rel_pos,color;...\"";

struct StopsCase
{
    const char* text;
    std::vector<float> positions; // empty with an error
    const char* error;
};

TEST(Gradient, StopTextsAreReadOrRefused)
{
    DeclarativeUI::Testing::TestShared shared;
    shared.numericConstants["HALF"] = 0.5;
    const StopsCase cases[] = {
        {"", {}, nullptr},
        {"#FF0000", {1.0f}, nullptr},
        {"0,#000000;1,#FFFFFF", {0.0f, 1.0f}, nullptr},
        {"0,#000000;;HALF,#808080;1,#FFFFFF", {0.0f, 0.5f, 1.0f}, nullptr},
        {"0,#000000;0.8,#111111;0.2,#222222;1,#FFFFFF", {0.0f, 0.8f, 0.2f, 1.0f}, nullptr},
        {"0.5,#000000;1,#FFFFFF", {}, kMalformed},
        {"0,#000000;0.9,#FFFFFF", {}, kMalformed},
        {"0,#000000;", {}, kMalformed},
        {"0,#000000;0.5", {}, kBadSyntax},
        // Without a semicolon the whole text is one colour, which this is not.
        {"0,#000000", {}, "0,#000000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        if (c.error != nullptr)
        {
            EXPECT_THAT(ErrorOf([&] { Gradient::ParseColors(c.text, &shared); }), HasSubstr(c.error));
            continue;
        }
        const auto stops = Gradient::ParseColors(c.text, &shared);
        ASSERT_EQ(stops.size(), c.positions.size());
        for (std::size_t i = 0; i < stops.size(); ++i)
            EXPECT_FLOAT_EQ(stops[i].position, c.positions[i]);
    }
    // Without layout data colours are plain colour texts.
    EXPECT_THAT(ErrorOf([] { Gradient::ParseColors("0,#000000;1,nocolour", nullptr); }),
                StartsWith("Attribute color malformed nocolour"));
}

TEST(Gradient, StopsWrittenAsTextReadBackTheSame)
{
    const std::vector<Gradient::ColourStop> two = {{0.0f, juce::Colour(0xFFFF0000u)},
                                                   {1.0f, juce::Colour(0xFF0000FFu)}};
    EXPECT_EQ(Gradient::ColorsToString(two), "0.000000,FFFF0000;1.000000,FF0000FF");
    EXPECT_EQ(Gradient::ParseColors(Gradient::ColorsToString(two), nullptr), two);

    const std::vector<Gradient::ColourStop> one = {{0.3f, juce::Colour(0x80123456u)}};
    EXPECT_EQ(Gradient::ColorsToString(one), "80123456");
    Gradient a;
    a.colours = one;
    Gradient b;
    b.colours = Gradient::ParseColors(Gradient::ColorsToString(one), nullptr);
    EXPECT_FLOAT_EQ(b.colours.front().position, 1.0f);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(Gradient::ColorsToString({}), "");
}

struct DirectionCase
{
    const char* text;
    std::array<float, 4> expected;
    bool fails;
};

TEST(Gradient, DirectionsAreKeywordsOrFourNumbers)
{
    const DirectionCase cases[] = {
        {"up", {0, 1, 0, 0}, false},
        {"down", {0, 0, 0, 1}, false},
        {"left", {1, 0, 0, 0}, false},
        {"right", {0, 0, 1, 0}, false},
        {"0.5,0.5,,1,0.5", {0.5f, 0.5f, 1.0f, 0.5f}, false},
        {"1/2,0,2*0.5,1-1", {0.5f, 0.0f, 1.0f, 0.0f}, false},
        {"Right", {}, true},
        {"0,0,1", {}, true},
        {"0,0,1,1,1", {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        if (c.fails)
        {
            EXPECT_EQ(
                ErrorOf([&] { Gradient::ParseDirection(c.text, "knob"); }),
                "[Gradient] GradientDirection must explicit x0, y0, x1 & y1 coordinates for component knob");
            continue;
        }
        EXPECT_EQ(Gradient::ParseDirection(c.text, "knob"), c.expected);
    }
}

struct KindCase
{
    const char* attributes;
    std::optional<GradientType> expected;
};

TEST(Gradient, KindComesFromTheTypeOrTheRadialSwitch)
{
    const KindCase cases[] = {
        {R"(gradient-color="#FF0000")", GradientType::Linear},
        {R"(radial-gradient="true")", GradientType::Radial},
        {R"(radial-gradient="1" gradient-type="angular")", GradientType::Angular},
        {R"(gradient-type="linear" radial-gradient="true")", GradientType::Linear},
        {R"(gradient-type="Radial")", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto document = DeclarativeUI::Testing::Parse(std::string("<w ") + c.attributes + "/>");
        DeclarativeUI::Testing::TestShared shared;
        Gradient gradient;
        if (!c.expected)
        {
            EXPECT_THAT(
                ErrorOf([&] { gradient.InitFromXML(document->root, nullptr, shared, "w", ""); }),
                StartsWith("Unknown gradient-type value. Authorized values are: linear, radial & angular."));
            continue;
        }
        gradient.InitFromXML(document->root, nullptr, shared, "w", "");
        EXPECT_EQ(gradient.type, *c.expected);
    }
}

TEST(Gradient, EveryFieldIsAssignedFromTheLayout)
{
    auto document = DeclarativeUI::Testing::Parse(
        R"(<w p-gradient-size="S/2" p-mirror-gradient="true" p-gradient-direction="right"/>)");
    DeclarativeUI::Testing::TestShared shared;
    shared.numericConstants["S"] = 1.0;
    Gradient gradient;
    gradient.colours = {{1.0f, juce::Colours::red}};
    gradient.type = GradientType::Angular;
    gradient.InitFromXML(document->root, nullptr, shared, "w", "p-");
    EXPECT_TRUE(gradient.colours.empty());
    EXPECT_FLOAT_EQ(gradient.size, 0.5f);
    EXPECT_TRUE(gradient.mirror);
    EXPECT_EQ(gradient.type, GradientType::Linear);
    EXPECT_EQ(gradient.DirectionToString(), "0.000000,0.000000,1.000000,0.000000");
    EXPECT_TRUE(Gradient::HasAttributes(document->root, nullptr, "p-"));
    EXPECT_FALSE(Gradient::HasAttributes(document->root, nullptr, ""));
}

TEST(Gradient, PlacementOnTheArea)
{
    // No stops: the layer colour darkened and brightened by a tenth, top edge to bottom edge.
    const juce::Colour grey = juce::Colour::fromHSV(0.3f, 0.5f, 0.5f, 1.0f);
    const juce::ColourGradient plain = Gradient().ToColourGradient({0, 0, 100, 50}, grey);
    EXPECT_EQ(plain.point1, juce::Point<float>(0, 0));
    EXPECT_EQ(plain.point2, juce::Point<float>(0, 50));
    ASSERT_EQ(plain.getNumColours(), 2);
    EXPECT_NEAR(plain.getColour(0).getBrightness(), 0.45f, 0.005f);
    EXPECT_NEAR(plain.getColour(1).getBrightness(), 0.55f, 0.005f);

    // One stop: from the layer colour to the stop's colour, whatever its position.
    Gradient single;
    single.colours = {{0.3f, juce::Colours::red}};
    const juce::ColourGradient fromLayer = single.ToColourGradient({0, 0, 10, 10}, juce::Colours::blue);
    EXPECT_EQ(fromLayer.getColour(0), juce::Colours::blue);
    EXPECT_DOUBLE_EQ(fromLayer.getColourPosition(1), 1.0);

    // A shorter gradient starts later and ends at the end point.
    Gradient shorter;
    shorter.size = 0.5f;
    const juce::ColourGradient half = shorter.ToColourGradient({0, 0, 100, 100}, grey);
    EXPECT_EQ(half.point1, juce::Point<float>(0, 50));
    EXPECT_EQ(half.point2, juce::Point<float>(0, 100));

    // Mirrored around the start point: the first stop at the centre, the last at both ends.
    Gradient mirrored;
    mirrored.x0 = 0.5f;
    mirrored.y0 = 0.5f;
    mirrored.x1 = 1.0f;
    mirrored.y1 = 0.5f;
    mirrored.mirror = true;
    mirrored.colours = {{0.0f, juce::Colours::red}, {1.0f, juce::Colours::blue}};
    const juce::ColourGradient both = mirrored.ToColourGradient({0, 0, 100, 20}, grey);
    EXPECT_EQ(both.point1, juce::Point<float>(0, 10));
    EXPECT_EQ(both.point2, juce::Point<float>(100, 10));
    EXPECT_EQ(both.getColourAtPosition(0.5), juce::Colours::red);
    EXPECT_EQ(both.getColourAtPosition(0.0), juce::Colours::blue);
    EXPECT_EQ(both.getColourAtPosition(1.0), juce::Colours::blue);
}

TEST(Gradient, ComparisonTreatsSingleStopsByColourOnly)
{
    Gradient none;
    Gradient two;
    two.colours = {{0.0f, juce::Colours::red}, {1.0f, juce::Colours::blue}};
    EXPECT_TRUE(none != two);
    EXPECT_TRUE(two != none);

    Gradient early;
    early.colours = {{0.3f, juce::Colours::red}};
    Gradient late;
    late.colours = {{1.0f, juce::Colours::red}};
    EXPECT_FALSE(early != late);
    late.colours.front().colour = juce::Colours::green;
    EXPECT_TRUE(early != late);

    Gradient other = two;
    other.size = 0.9f;
    EXPECT_TRUE(two != other);
    other = two;
    other.colours[1].position = 0.99f;
    EXPECT_TRUE(two != other);
}

TEST(Gradient, MapEntriesWriteTheLayersOwnCopy)
{
    FilledDrawable parent;
    parent.GetGradientForWrite().colours = {{0.0f, juce::Colours::red}, {1.0f, juce::Colours::blue}};
    FilledDrawable child;
    child.SetParent(&parent);
    const auto& map = child.GetAttributesMap();

    // Reads inherit; a write copies the inherited gradient into the child first.
    EXPECT_EQ(map.GetAttributeDef("gradient-color").getter(child).AsString(),
              "0.000000,FFFF0000;1.000000,FF0000FF");
    map.GetAttributeDef("gradient-type").setter(child, DeclarativeUI::AttributeValue(7));
    EXPECT_EQ(static_cast<int>(child.GetGradient().type), 7);
    EXPECT_EQ(child.GetGradient().colours.size(), 2u);
    EXPECT_EQ(parent.GetGradient().type, GradientType::Linear);

    // A text that does not parse leaves the gradient as it was.
    EXPECT_ANY_THROW(
        map.GetAttributeDef("gradient-color").setter(child, DeclarativeUI::AttributeValue("0.5,red")));
    EXPECT_EQ(child.GetGradient().colours.size(), 2u);
    map.GetAttributeDef("gradient-direction").setter(child, DeclarativeUI::AttributeValue("left"));
    EXPECT_EQ(map.GetAttributeDef("gradient-direction").getter(child).AsString(),
              "1.000000,0.000000,0.000000,0.000000");
}

TEST(Gradient, AngularSweepRunsClockwiseFromTheEndPointRay)
{
    // Centre of a 100 × 100 square to its top edge: position 0 straight up, a quarter to the right.
    Gradient sweep;
    sweep.type = GradientType::Angular;
    sweep.x0 = 0.5f;
    sweep.y0 = 0.5f;
    sweep.x1 = 0.5f;
    sweep.y1 = 0.0f;
    sweep.colours = {{0.0f, juce::Colours::red}, {0.5f, juce::Colours::lime}, {1.0f, juce::Colours::blue}};
    juce::Image image(juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g(image);
        sweep.SetFill(g, {0, 0, 100, 100}, juce::Colours::black, {0, 0, 100, 100});
        g.fillRect(0, 0, 100, 100);
    }
    Testing::SaveImage(image, "graphics-gradient-angular");
    const juce::ColourGradient cg = sweep.ToColourGradient({0, 0, 100, 100}, juce::Colours::black);
    const auto expectNear = [&image](int x, int y, juce::Colour expected)
    {
        const juce::Colour actual = image.getPixelAt(x, y);
        EXPECT_NEAR(actual.getRed(), expected.getRed(), 12) << x << "," << y;
        EXPECT_NEAR(actual.getGreen(), expected.getGreen(), 12) << x << "," << y;
        EXPECT_NEAR(actual.getBlue(), expected.getBlue(), 12) << x << "," << y;
    };
    expectNear(90, 50, cg.getColourAtPosition(0.25)); // right: a quarter turn
    expectNear(50, 90, cg.getColourAtPosition(0.5));  // below: half a turn
    expectNear(10, 50, cg.getColourAtPosition(0.75)); // left: three quarters
    expectNear(53, 5, cg.getColourAtPosition(0.01));  // just right of the ray: the start
    expectNear(47, 5, cg.getColourAtPosition(0.99));  // just left of it: the end
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
