// The geometry of the OpenGL drawing toolbox and its error report, without any OpenGL context.

#include "jucecorvanelib/src/graphics/OpenGLGraphicalUtility.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Utility = OpenGLGraphicalUtility;
using P = juce::Point<float>;

std::vector<P> AsPoints(const std::vector<float>& flat)
{
    std::vector<P> points;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
        points.emplace_back(flat[i], flat[i + 1]);
    return points;
}

void ExpectNear(P actual, P expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(OpenGLToolbox, EllipsesGrowTheirSegmentCountWithTheRadius)
{
    struct Case
    {
        float rx, ry;
        int segments;
    };
    for (const Case& c : {Case{10, 10, 20}, Case{100, 60, 50}, Case{41.9f, 3, 20}, Case{60, 121, 60}})
    {
        EXPECT_EQ(Utility::EllipseSegmentCount(c.rx, c.ry), c.segments) << c.rx << " x " << c.ry;
        const auto fan = AsPoints(Utility::EllipseFanVertices({50, 40}, c.rx, c.ry));
        ASSERT_EQ(fan.size(), static_cast<std::size_t>(c.segments + 2)) << c.rx << " x " << c.ry;
        ExpectNear(fan[0], {50, 40}, "centre");
        // The first point lies on the +y axis, and the last closes the fan on it.
        ExpectNear(fan[1], {50, 40 + c.ry}, "first point");
        ExpectNear(fan.back(), fan[1], "closing point");
        // A quarter turn further the point lies on the -x side.
        if (c.segments % 4 == 0)
            ExpectNear(fan[1 + c.segments / 4], {50 - c.rx, 40}, "quarter");
    }

    const auto ring = AsPoints(Utility::EllipseRingVertices({0, 0}, 10, 10, 4));
    ASSERT_EQ(ring.size(), 42u);
    ExpectNear(ring[0], {0, 12}, "outer");
    ExpectNear(ring[1], {0, 8}, "inner");
}

TEST(OpenGLToolbox, CurvesAndArcsAreSampledAsSpecified)
{
    const std::vector<Utility::CubicSegment> segments{
        {P{0, 0}, P{10, 0}, P{20, 10}, P{30, 10}},
        {P{30, 10}, P{40, 10}, P{50, 0}, P{60, 0}},
        {P{60, 0}, P{70, -5}, P{80, -5}, P{90, 7}},
    };
    std::vector<P> points{P{1, 1}};
    Utility::BezierSegmentsToPoints(segments, points);
    ASSERT_EQ(points.size(), 61u);
    ExpectNear(points[0], {0, 0}, "t = 0");
    ExpectNear(points[20], {30, 10}, "second segment start");
    // t = 0.5 of the first segment: (P0 + 3 P1 + 3 P2 + P3) / 8.
    ExpectNear(points[10], {15, 5}, "t = 0.5");
    EXPECT_EQ(points.back(), (P{90, 7}));
    Utility::BezierSegmentsToPoints({}, points);
    EXPECT_TRUE(points.empty());

    std::vector<P> arc;
    Utility::ComputeArcPoints(arc, 4, {0, 0}, 2, 0, juce::MathConstants<float>::pi);
    ASSERT_EQ(arc.size(), 5u);
    ExpectNear(arc[2], {0, 2}, "quarter turn towards +y");
    ExpectNear(arc[4], {-2, 0}, "half turn");
    Utility::ComputeArcPoints(arc, 4, {0, 0}, 2, 1, 1);
    EXPECT_EQ(arc.size(), 5u) << "start >= end appends nothing";
}

TEST(OpenGLToolbox, PolylinesBecomeTriangleStrips)
{
    std::vector<float> out{9, 9};
    Utility::PolylineToTriangleStrip({P{0, 0}, P{10, 0}}, out, 2);
    const auto strip = AsPoints(out);
    ASSERT_EQ(strip.size(), 4u);
    // A rectangle of the thickness with square ends at the two points.
    ExpectNear(strip[0], {0, 1}, "start left");
    ExpectNear(strip[1], {0, -1}, "start right");
    ExpectNear(strip[2], {10, 1}, "end left");
    ExpectNear(strip[3], {10, -1}, "end right");

    const std::vector<P> square{P{0, 0}, P{10, 0}, P{10, 10}, P{0, 10}, P{0, 0}};
    Utility::PolylineToTriangleStrip(square, out, 2);
    const auto closed = AsPoints(out);
    ASSERT_EQ(closed.size(), 20u);
    // The mitre at a right-angled corner reaches h × sqrt(2) from it; the first edge comes twice.
    ExpectNear(closed[0], {1, 1}, "mitre inside the first corner");
    ExpectNear(closed[1], {-1, -1}, "mitre outside the first corner");
    ExpectNear(closed[16], closed[0], "first edge again");

    // A U-turn adds three vertices on the outer side of the turn.
    Utility::PolylineToTriangleStrip({P{0, 0}, P{10, 0}, P{0, 1}}, out, 2);
    EXPECT_EQ(out.size() / 2, 11u);

    Utility::PolylineToTriangleStrip({P{0, 0}}, out, 2);
    EXPECT_TRUE(out.empty());
}

TEST(OpenGLToolbox, PathsFlattenIntoPolylines)
{
    juce::Path rectangle;
    rectangle.addRectangle(0, 0, 10, 5);
    std::vector<Utility::Polyline> lines;
    Utility::PathToPolylines(rectangle, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_EQ(lines[0].front(), lines[0].back());

    // Open sub-paths that follow each other share one polyline of their start points.
    juce::Path open;
    open.startNewSubPath(0, 0);
    open.lineTo(5, 0);
    open.startNewSubPath(0, 3);
    open.lineTo(5, 3);
    Utility::PathToPolylines(open, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (Utility::Polyline{P{0, 0}, P{0, 3}}));

    juce::Path empty;
    empty.startNewSubPath(1, 1);
    Utility::PathToPolylines(empty, lines);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(OpenGLToolbox, EveryPendingErrorIsLoggedAsAWarning)
{
    Testing::LogCapture log;
    std::vector<unsigned int> pending{1281, 1283, 0, 1280};
    std::size_t next = 0;
    Utility::CheckGLError("Widget.cpp", 42, [&] { return pending[next++]; });
    EXPECT_EQ(next, 3u) << "reading stops at the first GL_NO_ERROR";
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[OpenGL Error] 1281: GL_INVALID_VALUE at Widget.cpp: 42"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("[OpenGL Error] 1283: Unknown error at Widget.cpp: 42"), std::string::npos)
        << lines[1];
    for (const auto& line : lines)
    {
        EXPECT_NE(line.find(" gui "), std::string::npos) << line;
        EXPECT_NE(line.find(" WARNING "), std::string::npos) << line;
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
