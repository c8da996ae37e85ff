// The fill, stroke and line layers: scaled thickness and dashes, what makes a stroke invisible,
// colours and derived gradients of fills, the layout reader that unsets what it does not find, lines
// that follow the reference size, and the outline record with its path conversion.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"
#include "jucecorvanelib/src/graphics/FilledDrawable.h"
#include "jucecorvanelib/src/graphics/StrokeDrawable.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::AttributeValue;

struct Counter : IDrawable::RepaintHandler
{
    void RepaintDrawable(IDrawable&) override { ++count; }
    int count = 0;
};

juce::Image Blank(int width, int height)
{
    return juce::Image(juce::Image::ARGB, width, height, true);
}

int PaintedPixels(const juce::Image& image, const std::function<bool(int, int)>& where = nullptr)
{
    int painted = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if ((!where || where(x, y)) && image.getPixelAt(x, y).getAlpha() != 0)
                ++painted;
    return painted;
}

// The rows of column x whose alpha is at least half.
int SolidRows(const juce::Image& image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        rows += image.getPixelAt(x, y).getAlpha() >= 128 ? 1 : 0;
    return rows;
}

TEST(StrokeLayer, LengthsAreStoredInDesignUnitsAndReadScaled)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(1.5f);
    Counter counter;
    StrokeDrawable stroke;
    stroke.SetContext(&context);
    stroke.SetRepaintHandler(&counter);

    stroke.GetAttributesMap().GetAttributeDef("thickness").setter(stroke, AttributeValue(3.0f));
    EXPECT_EQ(counter.count, 1);
    EXPECT_FLOAT_EQ(stroke.GetThickness(), 3.0f);
    EXPECT_FLOAT_EQ(stroke.GetAttributesMap().GetAttributeDef("thickness").getter(stroke).AsFloat(), 3.0f);
    context.SetUIScale(1.0f);
    EXPECT_FLOAT_EQ(stroke.GetThickness(), 2.0f); // 2 stored
    context.SetUIScale(1.5f);
    stroke.SetThickness(3.0f); // 2 again: unchanged, no repaint
    EXPECT_EQ(counter.count, 1);

    stroke.SetDashLength(6.0f);
    EXPECT_EQ(counter.count, 2);
    context.SetUIScale(1.0f);
    EXPECT_FLOAT_EQ(stroke.GetDashLength(), 4.0f);

    // A child reads the parent's value scaled by the parent's context, not its own.
    DeclarativeUI::CorvaneContext doubled;
    doubled.SetUIScale(2.0f);
    StrokeDrawable child;
    child.SetParent(&stroke);
    child.SetContext(&doubled);
    EXPECT_FLOAT_EQ(child.GetThickness(), 2.0f);

    // Hairlines are painted at least 0.1 thick; nothing stays nothing.
    stroke.SetThickness(0.05f);
    EXPECT_FLOAT_EQ(stroke.GetPaintedThickness(), 0.1f);
    StrokeDrawable bare;
    EXPECT_FLOAT_EQ(bare.GetPaintedThickness(), 0.0f);
}

TEST(StrokeLayer, PaintsTheScaledThicknessAndEvenDashes)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(1.5f);
    StrokeDrawable stroke;
    stroke.SetContext(&context);
    stroke.SetColour(juce::Colours::white);
    stroke.SetBounds({0, 0, 100, 60});
    stroke.SetRelativeArea({20, 20.5f, 60, 20}); // edges on pixel boundaries once stroked 3 wide
    context.SetUIScale(1.0f);
    stroke.SetThickness(2.0f);
    context.SetUIScale(1.5f);
    juce::Image image = Blank(100, 60);
    {
        juce::Graphics g(image);
        stroke.Draw(g);
    }
    // The top and bottom edges of the area, 3 pixels each, from y = 19 and from y = 39.
    EXPECT_EQ(SolidRows(image, 50), 6);
    EXPECT_EQ(image.getPixelAt(50, 19).getAlpha(), 255);
    EXPECT_EQ(image.getPixelAt(50, 22).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(50, 41).getAlpha(), 255);

    // Dashes and gaps of 4 design units, 8 pixels at scale 2, from the start of the line.
    context.SetUIScale(2.0f);
    auto document = DeclarativeUI::Testing::Parse(
        R"(<line line-color="#FFFFFF" line-thickness="1" line-dash-length="4" x1="0" y1="10" x2="100" y2="10"/>)");
    DeclarativeUI::Testing::TestShared shared;
    DrawableLine line;
    line.SetContext(&context);
    line.SetBounds({0, 0, 100, 20});
    line.InitFromXML(document->root, nullptr, shared, "", false);
    juce::Image dashed = Blank(100, 20);
    {
        juce::Graphics g(dashed);
        line.Draw(g);
    }
    for (const auto& [x, painted] : {std::pair{4, true}, std::pair{12, false}, std::pair{20, true},
                                     std::pair{28, false}, std::pair{92, false}})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(dashed.getPixelAt(x, 10).getAlpha() == 255, painted);
    }
}

struct VisibilityCase
{
    const char* name;
    float thickness; // negative: none set
    std::uint32_t colour;
    bool gradient;
    std::vector<std::uint32_t> stops;
    bool invisible;
};

TEST(StrokeLayer, InvisibleWhenNothingWouldShow)
{
    const VisibilityCase cases[] = {
        {"no thickness", -1, 0xFFFFFFFFu, false, {}, true},
        {"thickness 0", 0, 0xFFFFFFFFu, false, {}, true},
        {"transparent colour", 1, 0x00FFFFFFu, false, {}, true},
        {"opaque colour", 1, 0xFFFFFFFFu, false, {}, false},
        {"one transparent stop from an opaque colour", 1, 0xFFFFFFFFu, true, {0x00FF0000u}, false},
        {"one transparent stop from a transparent colour", 1, 0x00FFFFFFu, true, {0x00FF0000u}, true},
        {"no stops, opaque colour", 1, 0xFFFFFFFFu, true, {}, true},
        {"a visible stop, transparent colour", 1, 0x00FFFFFFu, true, {0x00000000u, 0x80000000u}, false},
        {"two transparent stops, opaque colour", 1, 0xFFFFFFFFu, true, {0x00000000u, 0x00FFFFFFu}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StrokeDrawable stroke;
        if (c.thickness >= 0)
            stroke.SetThickness(c.thickness);
        stroke.SetColour(juce::Colour(c.colour));
        stroke.SetGradientEnabled(c.gradient);
        auto& stops = stroke.GetGradientForWrite().colours;
        for (std::size_t i = 0; i < c.stops.size(); ++i)
            stops.push_back({c.stops.size() == 1 ? 1.0f : static_cast<float>(i), juce::Colour(c.stops[i])});
        EXPECT_EQ(stroke.IsInvisible(), c.invisible);
    }
}

TEST(FillLayer, PaintsItsColourOrItsDerivedGradientOrNothing)
{
    const auto paint = [](const FilledDrawable& fill, const DrawableShape& shape)
    {
        juce::Image image = Blank(100, 50);
        juce::Graphics g(image);
        fill.Fill(g, shape);
        return image;
    };
    const DrawableShape whole{DrawableShape::Kind::Rectangle, {}, {0, 0, 100, 50}};

    FilledDrawable fill;
    EXPECT_EQ(PaintedPixels(paint(fill, whole)), 0);
    fill.SetColour(juce::Colour(0x00FF0000u));
    EXPECT_EQ(PaintedPixels(paint(fill, whole)), 0);

    // The gradient switch alone: the colour darkened at the top edge and brightened at the bottom.
    const juce::Colour grey = juce::Colour::fromHSV(0.6f, 0.5f, 0.5f, 1.0f);
    fill.SetColour(grey);
    fill.SetGradientEnabled(true);
    const juce::Image shaded = paint(fill, whole);
    EXPECT_NEAR(shaded.getPixelAt(50, 0).getBrightness(), 0.45f, 0.01f);
    EXPECT_NEAR(shaded.getPixelAt(50, 49).getBrightness(), 0.55f, 0.01f);

    // An ellipse leaves the corners; a shape without width paints nothing.
    fill.SetGradientEnabled(false);
    const juce::Image ellipse = paint(fill, {DrawableShape::Kind::Ellipse, {}, {0, 0, 100, 50}});
    EXPECT_EQ(ellipse.getPixelAt(1, 1).getAlpha(), 0);
    EXPECT_EQ(ellipse.getPixelAt(50, 25), grey);
    EXPECT_EQ(PaintedPixels(paint(fill, {DrawableShape::Kind::Rectangle, {}, {10, 10, 0, 20}})), 0);
}

TEST(LayerLayout, EveryReadUnsetsWhatTheElementLeavesOut)
{
    DeclarativeUI::CorvaneContext context;
    context.SetUIScale(2.0f);
    DeclarativeUI::Testing::TestShared shared;
    shared.numericConstants["T"] = 1.5;
    StrokeDrawable parent;
    parent.SetColour(juce::Colours::blue);
    StrokeDrawable stroke;
    stroke.SetParent(&parent);
    stroke.SetContext(&context);

    auto first = DeclarativeUI::Testing::Parse(
        R"(<w p-color="#FF0000" p-thickness="T+0.5" p-dash-length="3" p-gradient="true" p-gradient-size="0.5"/>)");
    stroke.InitFromXML(first->root, nullptr, shared, "p-", false);
    EXPECT_EQ(stroke.GetColour(), juce::Colour(0xFFFF0000u));
    EXPECT_FLOAT_EQ(stroke.GetThickness(), 4.0f); // stored as written, read scaled
    EXPECT_FLOAT_EQ(stroke.GetDashLength(), 6.0f);
    EXPECT_TRUE(stroke.IsGradientEnabled());
    EXPECT_FLOAT_EQ(stroke.GetGradient().size, 0.5f);

    auto second = DeclarativeUI::Testing::Parse(R"(<w p-thickness="1"/>)");
    stroke.InitFromXML(second->root, nullptr, shared, "p-", false);
    EXPECT_EQ(stroke.GetColour(), juce::Colours::blue); // inherited again
    EXPECT_FLOAT_EQ(stroke.GetDashLength(), 0.0f);
    EXPECT_FALSE(stroke.IsGradientEnabled());
    EXPECT_FLOAT_EQ(stroke.GetGradient().size, 1.0f); // the default gradient

    FilledDrawable fill;
    auto coloured = DeclarativeUI::Testing::Parse(R"(<w color="#80FFFFFF"/>)");
    fill.InitFromXML(coloured->root, nullptr, shared, "", false);
    EXPECT_TRUE(fill.HasColour());
    fill.InitFromXML(second->root, nullptr, shared, "", false);
    EXPECT_FALSE(fill.HasColour());
}

TEST(LineLayer, FollowsTheReferenceSizeAndNeedsAnArea)
{
    auto document = DeclarativeUI::Testing::Parse(
        R"(<line line-color="#FFFFFF" line-thickness="2" x1="0" y1="50" x2="200" y2="50"/>)");
    DeclarativeUI::Testing::TestShared shared;
    DrawableLine line;
    line.SetBounds({0, 0, 200, 100});
    line.InitFromXML(document->root, nullptr, shared, "", false);
    const auto paint = [&line](int width)
    {
        juce::Image image = Blank(width, 100);
        juce::Graphics g(image);
        line.Draw(g);
        return image;
    };
    const juce::Image narrow = paint(400);
    EXPECT_EQ(narrow.getPixelAt(100, 50).getAlpha(), 255);
    EXPECT_EQ(narrow.getPixelAt(300, 50).getAlpha(), 0);
    line.SetBounds({0, 0, 400, 100});
    const juce::Image wide = paint(400);
    EXPECT_EQ(wide.getPixelAt(300, 50).getAlpha(), 255);
    EXPECT_EQ(PaintedPixels(wide, [](int, int y) { return y < 48 || y > 51; }), 0);

    // Without an area of its own the line takes its path's bounds, which have no height.
    line.SetRelativeArea({0, 0, 0, 0});
    EXPECT_EQ(PaintedPixels(paint(400)), 0);
}

TEST(ShapeRecord, PathsOfTheKindsAndComparisonWithTheDefault)
{
    const juce::Path ellipse = CvDrawable::ShapeToPath({DrawableShape::Kind::Ellipse, {}, {0, 0, 100, 40}});
    for (const auto& point : {juce::Point<float>(50, 0), juce::Point<float>(100, 20),
                              juce::Point<float>(50, 40), juce::Point<float>(0, 20)})
    {
        SCOPED_TRACE(point.toString());
        juce::Point<float> nearest;
        ellipse.getNearestPoint(point, nearest);
        EXPECT_LT(nearest.getDistanceFrom(point), 1e-3f);
    }
    EXPECT_TRUE(ellipse.isUsingNonZeroWinding());
    EXPECT_EQ(CvDrawable::ShapeToPath({DrawableShape::Kind::Rectangle, {}, {10, 10, -4, 6}}).getBounds(),
              juce::Rectangle<float>(6, 10, 4, 6));
    juce::Path evenOdd;
    evenOdd.addTriangle(0, 0, 5, 0, 0, 5);
    evenOdd.setUsingNonZeroWinding(false);
    EXPECT_FALSE(CvDrawable::ShapeToPath({DrawableShape::Kind::Path, evenOdd, {}}).isUsingNonZeroWinding());

    juce::Path any;
    any.addRectangle(1, 2, 3, 4);
    EXPECT_FALSE(DrawableShape::DiffersFromDefault({}));
    EXPECT_FALSE(DrawableShape::DiffersFromDefault({DrawableShape::Kind::Rectangle, any, {}}));
    EXPECT_TRUE(DrawableShape::DiffersFromDefault({DrawableShape::Kind::Rectangle, {}, {0, 0, 1, 1}}));
    EXPECT_TRUE(DrawableShape::DiffersFromDefault({DrawableShape::Kind::Ellipse, {}, {}}));
    EXPECT_TRUE(DrawableShape::DiffersFromDefault({DrawableShape::Kind::Path, {}, {}}));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
