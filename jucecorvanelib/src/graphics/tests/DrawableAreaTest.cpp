// Placement of drawables: reference bounds, relative and absolute areas, inheritance along the
// parent chain, the layout's area attributes, and the repaint requests that placement never sends.

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/src/graphics/CvDrawable.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Rect = juce::Rectangle<float>;

// Counts the repaint requests and remembers which drawable asked.
struct RecordingHandler : IDrawable::RepaintHandler
{
    void RepaintDrawable(IDrawable& changed) override { requests.push_back(&changed); }
    std::vector<IDrawable*> requests;
};

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.getX(), expected.getX());
    EXPECT_FLOAT_EQ(actual.getY(), expected.getY());
    EXPECT_FLOAT_EQ(actual.getWidth(), expected.getWidth());
    EXPECT_FLOAT_EQ(actual.getHeight(), expected.getHeight());
}

TEST(DrawableArea, AnAreaGivenBeforeTheBoundsBecomesRelativeWithoutAnyRepaint)
{
    RecordingHandler handler;
    CvDrawable skin("skin");
    skin.SetRepaintHandler(&handler);
    skin.SetRelativeArea({5, 5, 50, 20});
    ASSERT_TRUE(skin.GetOwnAbsoluteArea().has_value());
    EXPECT_FALSE(skin.GetOwnRelativeArea().has_value());

    skin.SetBounds({0, 0, 100, 40});
    ASSERT_TRUE(skin.GetOwnRelativeArea().has_value());
    ExpectRect(*skin.GetOwnRelativeArea(), {0.05f, 0.125f, 0.5f, 0.5f});
    EXPECT_FALSE(skin.GetOwnAbsoluteArea().has_value());
    ExpectRect(skin.GetArea(), {5, 5, 50, 20});

    // The relative area follows the bounds; placement, links and title never ask for a repaint.
    skin.SetBounds({0, 0, 200, 80});
    ExpectRect(skin.GetArea(), {10, 10, 100, 40});
    DeclarativeUI::CorvaneContext context;
    CvDrawable parent("parent");
    skin.SetContext(&context);
    skin.SetParent(&parent);
    skin.SetTitle("renamed");
    EXPECT_TRUE(handler.requests.empty());
}

TEST(DrawableArea, AreaRulesAlongTheChain)
{
    // No bounds anywhere: an empty area.
    CvDrawable alone;
    ExpectRect(alone.GetArea(), {0, 0, 0, 0});

    // An absolute area of width 0 takes the bounds' width at the next SetBounds.
    CvDrawable zeroWidth;
    zeroWidth.SetRelativeArea({10, 10, 0, 0});
    zeroWidth.SetBounds({0, 0, 100, 50});
    ExpectRect(*zeroWidth.GetOwnRelativeArea(), {0.1f, 0.2f, 1.0f, 1.0f});
    ExpectRect(zeroWidth.GetArea(), {10, 10, 100, 50});

    // The nearest bounds decide even when their width is 0 and a parent has a positive size.
    CvDrawable sized;
    sized.SetBounds({0, 0, 100, 100});
    CvDrawable flat;
    flat.SetParent(&sized);
    flat.SetBounds({0, 0, 0, 30});
    flat.SetRelativeArea({1, 2, 3, 4});
    ASSERT_TRUE(flat.GetOwnAbsoluteArea().has_value());
    ExpectRect(flat.GetArea(), {1, 2, 3, 4});

    // A child without an area of its own paints in the part its parent's relative area names,
    // of its own reference size.
    CvDrawable half;
    half.SetBounds({0, 0, 100, 40});
    half.SetRelativeArea({50, 0, 50, 40});
    CvDrawable child;
    child.SetParent(&half);
    child.SetBounds({0, 0, 60, 10});
    ExpectRect(child.GetArea(), {30, 0, 30, 10});
}

TEST(DrawableArea, LayersTakeTheSkinAreaAsTheirBounds)
{
    CvDrawable skin;
    skin.SetBounds({0, 0, 200, 100});
    skin.SetRelativeArea({20, 10, 100, 50});
    ExpectRect(skin.GetTextLayer().GetReferenceBounds(), {20, 10, 100, 50});
    ExpectRect(skin.GetBackground().GetArea(), {0, 0, 100, 50});

    // A text area stored before the skin has bounds is re-derived against the area later.
    CvDrawable late;
    late.SetTextWidth(-5);
    EXPECT_FLOAT_EQ(late.GetTextWidth(), 0.0f);
    late.SetTextX(10);
    late.SetBounds({0, 0, 100, 40});
    ExpectRect(late.GetTextLayer().GetArea(), {10, 0, 100, 40});
}

struct BoundsCase
{
    const char* attributes;
    Rect expected;
};

TEST(DrawableArea, BoundsAttributesFillTheMissingOnesFromTheReference)
{
    const BoundsCase cases[] = {
        {R"(x="10")", {10, 0, 190, 100}},
        {R"(w="50")", {0, 0, 50, 100}},
        {R"(x="W/4" y="5" w="20" h="10")", {50, 5, 20, 10}},
        {R"(y="100-60")", {0, 40, 200, 60}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto document = DeclarativeUI::Testing::Parse(std::string("<drawable ") + c.attributes + "/>");
        DeclarativeUI::Testing::TestShared shared;
        shared.numericConstants["W"] = 200.0;
        CvDrawable skin;
        skin.SetBounds({0, 0, 200, 100});
        skin.InitFromXML(document->root, nullptr, shared, "", true);
        ExpectRect(skin.GetArea(), c.expected);
    }

    // None of the four present: the area stays as it was.
    auto document = DeclarativeUI::Testing::Parse(R"(<drawable bg-color="#FF0000"/>)");
    DeclarativeUI::Testing::TestShared shared;
    CvDrawable skin;
    skin.SetBounds({0, 0, 200, 100});
    skin.SetRelativeArea({1, 2, 3, 4});
    skin.LoadBoundsAttributes(document->root, nullptr, shared, "");
    ExpectRect(skin.GetArea(), {1, 2, 3, 4});
}

TEST(DrawableArea, LinesFollowTheReferenceSize)
{
    auto document = DeclarativeUI::Testing::Parse(R"(<line title="l" x1="0" y1="50" x2="200" y2="50"/>)");
    DeclarativeUI::Testing::TestShared shared;

    DrawableLine early("early");
    early.InitFromXML(document->root, nullptr, shared, "ignored-", true);
    const auto none = early.GetLine();
    EXPECT_EQ(none, (DrawableLine::Line{0, 0, 0, 0}));

    DrawableLine line("l");
    line.SetBounds({0, 0, 200, 100});
    line.InitFromXML(document->root, nullptr, shared, "", true);
    EXPECT_EQ(line.GetLine(), (DrawableLine::Line{0.0f, 0.5f, 1.0f, 0.5f}));
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
