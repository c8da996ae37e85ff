// The hanging cable: its layout between the ends, the steps of its simulation, the hover fading
// and the finger's push, the shading table, the strokes of the tube and the bounds that follow
// the points.

#include "jucecorvanelib/src/graphics/Cable.h"
#include "jucecorvanelib/src/graphics/tests/RecordingContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(Cable, PointsLieEvenlyBetweenPinnedEnds)
{
    CablePhysics physics;
    Cable cable("c", physics, 0.0, 0.0, 390.0, 0.0);
    const std::vector<CablePoint>& points = cable.GetPoints();
    ASSERT_EQ(points.size(), 40u);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].x, 10.0 * static_cast<double>(i), 1e-9) << i;
        EXPECT_EQ(points[i].y, 0.0);
        EXPECT_EQ(points[i].vx, 0.0);
        EXPECT_EQ(points[i].movable, i != 0 && i != 39) << i;
        EXPECT_DOUBLE_EQ(points[i].inverseMass, 100.0);
    }
    // Too light a point never accelerates: the cable keeps its straight layout.
    physics.mass = 1e-26;
    Cable weightless("w", physics, 0.0, 0.0, 390.0, 0.0);
    weightless.Simulate(1000);
    EXPECT_EQ(weightless.GetPoints()[20].y, 0.0);
}

// The points after `steps` calls that each run one step.
std::vector<CablePoint> SingleSteps(const CablePhysics& physics, int steps)
{
    Cable cable("r", physics, 0.0, 0.0, 390.0, 0.0);
    for (int t = 1; t <= steps; ++t)
        cable.Simulate(t);
    return cable.GetPoints();
}

TEST(Cable, OneStepStandsForTenMillisecondsWithinOneToAHundred)
{
    CablePhysics physics;
    // A first call at `previous` (skipped when 0) runs `previousSteps`, the call at `now` `steps`.
    struct Case
    {
        std::int64_t previous;
        int previousSteps;
        std::int64_t now;
        int steps;
    };
    for (const Case& c : {Case{1, 1, 26, 2}, Case{1, 1, 20, 1}, Case{1, 1, 5001, 100}, Case{0, 0, 1000, 100},
                          Case{5000, 100, 10, 1}, Case{1, 1, 1 + (std::int64_t{1} << 40), 100}})
    {
        Cable cable("c", physics, 0.0, 0.0, 390.0, 0.0);
        if (c.previous != 0)
            cable.Simulate(c.previous);
        cable.Simulate(c.now);
        const std::vector<CablePoint> expected = SingleSteps(physics, c.previousSteps + c.steps);
        EXPECT_DOUBLE_EQ(cable.GetPoints()[20].y, expected[20].y) << c.previous << " -> " << c.now;
        EXPECT_DOUBLE_EQ(cable.GetPoints()[5].vy, expected[5].vy) << c.previous << " -> " << c.now;
    }
}

// The opacity is kept in 8 bits: steps of 0.1 land within 1.5 / 255 of their value.
TEST(Cable, AHoveredCableFadesAndComesBackNearItsEnds)
{
    CablePhysics physics;
    physics.fingerActive = false;
    physics.gravity = 0.0; // the cable stays on its line
    Cable cable("c", physics, 0.0, 0.0, 390.0, 0.0);
    physics.fingerX = 1000.0;
    physics.fingerY = 1000.0;
    cable.Simulate(10);
    EXPECT_FLOAT_EQ(cable.GetStyle().getAlpha(), 0.8f) << "away from the mouse it settles at 0.8 at once";

    physics.fingerX = 195.0;
    physics.fingerY = 30.0; // 30 pixels from the middle
    cable.Simulate(300);
    EXPECT_FLOAT_EQ(cable.GetStyle().getAlpha(), 0.8f) << "not yet 301 ms";
    const float fading[] = {0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.2f};
    std::int64_t now = 311;
    for (const float alpha : fading)
    {
        cable.Simulate(now);
        now += 10;
        EXPECT_NEAR(cable.GetStyle().getAlpha(), alpha, 0.0065f);
    }
    physics.fingerX = 385.0;
    physics.fingerY = 10.0; // within 20 pixels of an end
    for (const float alpha : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.8f})
    {
        cable.Simulate(now);
        now += 10;
        EXPECT_NEAR(cable.GetStyle().getAlpha(), alpha, 0.0065f);
    }
    cable.held = true;
    physics.fingerX = 195.0;
    physics.fingerY = 30.0;
    cable.Simulate(now + 1000);
    EXPECT_NEAR(cable.GetStyle().getAlpha(), 0.8f, 0.0065f) << "a held cable does not fade";
}

TEST(Cable, TheFingerPushesPointsAwayButNotOneRightUnderIt)
{
    CablePhysics physics;
    physics.gravity = 0.0;
    physics.fingerX = 200.0;
    physics.fingerY = 5.0; // just below the point at x = 200
    Cable pushed("p", physics, 0.0, 0.0, 390.0, 0.0);
    pushed.Simulate(1);
    EXPECT_LT(pushed.GetPoints()[20].vy, 0.0) << "pushed up, away from the mouse";
    EXPECT_FLOAT_EQ(pushed.GetStyle().getAlpha(), 1.0f) << "an active finger never fades a cable";

    physics.fingerY = 0.0; // exactly on the point
    Cable under("u", physics, 0.0, 0.0, 390.0, 0.0);
    under.Simulate(1);
    EXPECT_EQ(under.GetPoints()[20].vy, 0.0);
    EXPECT_EQ(under.GetPoints()[20].vx, 0.0);
    EXPECT_GT(under.GetPoints()[21].vx, 0.0) << "its neighbour is pushed along the cable";
}

TEST(CableStyle, ShadingRunsFromHalfBrightnessToTheLightColour)
{
    struct Case
    {
        juce::uint32 colour;
        juce::uint32 first, middle, last;
    };
    for (const Case& c : {Case{0xFF808080u, 0xFF404040u, 0xFFA0A0A0u, 0xFFFFFFFFu},
                          Case{0xFFFF0000u, 0xFF800000u, 0xFFC04040u, 0xFFFF8080u}})
    {
        CableStyle style("s");
        style.BuildColourTable(juce::Colour(c.colour));
        const auto& table = style.GetShadingTable();
        const auto near = [](juce::uint32 a, juce::uint32 b)
        {
            const juce::Colour x(a), y(b);
            return x.getAlpha() == y.getAlpha() && std::abs(x.getRed() - y.getRed()) <= 1 &&
                   std::abs(x.getGreen() - y.getGreen()) <= 1 && std::abs(x.getBlue() - y.getBlue()) <= 1;
        };
        EXPECT_TRUE(near(table[0], c.first)) << std::hex << table[0];
        EXPECT_TRUE(near(table[128], c.middle)) << std::hex << table[128];
        EXPECT_TRUE(near(table[255], c.last)) << std::hex << table[255];
    }
}

// Records the colour and height of each filled path: a stroked horizontal line with round caps
// fills a path as high as the stroke is wide.
class StrokeRecorder : public Testing::RecordingContext
{
public:
    using RecordingContext::RecordingContext;
    void fillPath(const juce::Path& path, const juce::AffineTransform& transform) override
    {
        strokes.push_back({current.colour.getARGB(), path.getBounds().getHeight()});
        RecordingContext::fillPath(path, transform);
    }
    struct Stroke
    {
        juce::uint32 colour;
        float width;
    };
    std::vector<Stroke> strokes;
};

TEST(CableStyle, TheTubeIsStrokedFromTheDarkOuterShadeInward)
{
    struct Case
    {
        int thickness;
        std::vector<int> entries;
    };
    for (const Case& c : {Case{5, {0, 170, 255}}, Case{10, {0, 64, 128, 192, 255}}})
    {
        CableStyle style("s");
        style.setBounds(0, 0, 100, 40);
        style.BuildColourTable(juce::Colour(0xFF3070D0u));
        style.SetWidth(c.thickness);
        std::vector<CablePoint> points(40);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            points[i].x = 10.0 + 2.0 * static_cast<double>(i);
            points[i].y = 20.0;
        }
        style.UpdatePath(points);
        juce::Image image(juce::Image::ARGB, 100, 40, true);
        StrokeRecorder recorder(image);
        juce::Graphics g(recorder);
        style.PaintContent(g);
        ASSERT_EQ(recorder.strokes.size(), c.entries.size()) << c.thickness;
        for (std::size_t k = 0; k < c.entries.size(); ++k)
        {
            juce::Colour expected(style.GetShadingTable()[static_cast<std::size_t>(c.entries[k])]);
            if (k == 0)
                expected = expected.withAlpha(static_cast<juce::uint8>(0x80));
            EXPECT_EQ(recorder.strokes[k].colour, expected.getARGB()) << c.thickness << " stroke " << k;
            EXPECT_NEAR(recorder.strokes[k].width,
                        static_cast<float>(c.thickness) * 0.6666667f - static_cast<float>(k), 0.01f);
        }
    }
}

TEST(CableStyle, BoundsFollowThePointsWithAMargin)
{
    CableStyle style("s");
    style.setBounds(90, 40, 220, 50);
    std::vector<CablePoint> points(40);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        points[i].x = 100.0 + 200.0 * static_cast<double>(i) / 39.0;
        points[i].y = 50.0 + 30.0 * static_cast<double>(i) / 39.0;
    }
    style.UpdatePath(points);
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(90, 40, 220, 50));
    EXPECT_EQ(style.GetPath().getBounds().getX(), 10.0f) << "the path is in the component's coordinates";

    for (CablePoint& point : points)
        point.y += 100.0;
    EXPECT_TRUE(style.HasMovedEnough(points));
    style.UpdatePath(points);
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(90, 140, 220, 50));
    EXPECT_FALSE(style.HasMovedEnough(points));
    points[3].x += 2.0; // sqrt(2) counts 1
    EXPECT_FALSE(style.HasMovedEnough(points));

    style.SetWidth(8);
    EXPECT_EQ(style.GetThickness(), 8);
    EXPECT_EQ(style.getBounds(), juce::Rectangle<int>(90, 140, 220, 50));
    bool clicks = true;
    bool childClicks = true;
    style.getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks || childClicks) << "the cable never hides the panel from the mouse";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
