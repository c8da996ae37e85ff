// The drawing context's viewport and scissor stacks and its read-back image (no OpenGL needed).

#include "jucecorvanelib/src/DeclarativeUI/CorvaneContext.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Rect = juce::Rectangle<int>;

TEST(CorvaneContext, PushesRectanglesOutwardToWholePixels)
{
    const struct
    {
        float scale;
        Rect area;
        Rect pushed;
    } cases[] = {
        {2.0f, {10, 10, 100, 50}, {20, 20, 200, 100}},
        {1.5f, {1, 1, 3, 3}, {1, 1, 5, 5}},
        {1.0f, {-4, -3, 2, 1}, {-4, -3, 2, 1}},
        {0.3f, {1, 1, 1, 1}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
    {
        CorvaneContext context;
        context.SetRenderScale(c.scale);
        context.PushViewportAndScissor(c.area);
        EXPECT_EQ(context.GetViewportStack().back(), c.pushed) << c.scale;
        EXPECT_EQ(context.GetScissorStack().back(), c.pushed) << c.scale;
    }
}

TEST(CorvaneContext, ScissorsIntersectWithTheEnclosingOne)
{
    CorvaneContext context;
    context.PushViewportAndScissor({0, 0, 100, 100});
    context.PushViewportAndScissor({50, 80, 100, 100});
    EXPECT_EQ(context.GetScissorStack().back(), Rect(50, 80, 50, 20));
    EXPECT_EQ(context.GetViewportStack().back(), Rect(50, 80, 100, 100));
    context.PopViewportAndScissor();
    context.PushViewportAndScissor({150, 0, 10, 10}); // disjoint
    EXPECT_EQ(context.GetScissorStack().back(), Rect(0, 0, 0, 0));
    context.PushViewportAndScissor({0, 0, 5, 5}); // inside an empty scissor
    EXPECT_EQ(context.GetScissorStack().back(), Rect(0, 0, 0, 0));
    EXPECT_EQ(context.GetScissorStack().size(), 3u);
}

TEST(CorvaneContext, HugeRectanglesSaturate)
{
    CorvaneContext context;
    context.SetRenderScale(4.0f);
    context.PushViewportAndScissor({INT_MIN / 2, 0, INT_MAX, 10});
    const Rect pushed = context.GetViewportStack().back();
    EXPECT_EQ(pushed.getX(), INT_MIN);
    EXPECT_EQ(pushed.getWidth(), INT_MAX);
    EXPECT_EQ(pushed.getHeight(), 40);
}

TEST(CorvaneContext, ReadBackImageFollowsTheOwnerWhileUsedInContext)
{
    juce::Component owner;
    owner.setBounds(0, 0, 101, 50);
    CorvaneContext context;
    context.SetOwner(&owner);
    context.SetRenderScale(1.5f);
    context.FitReadBackImage();
    EXPECT_FALSE(context.GetReadBackImage().isValid());

    context.MarkUsedInContext(false);
    EXPECT_FALSE(context.IsUsedInContext());
    context.MarkUsedInContext(true);
    context.MarkUsedInContext(false); // ORed in: stays set
    EXPECT_TRUE(context.IsUsedInContext());
    context.FitReadBackImage();
    ASSERT_TRUE(context.GetReadBackImage().isValid());
    EXPECT_EQ(context.GetReadBackImage().getBounds(), Rect(0, 0, 152, 75));

    // Large enough already: kept; larger owner: replaced.
    const juce::Image kept = context.GetReadBackImage();
    owner.setSize(50, 50);
    context.FitReadBackImage();
    EXPECT_EQ(context.GetReadBackImage(), kept);
    owner.setSize(200, 50);
    context.FitReadBackImage();
    EXPECT_EQ(context.GetReadBackImage().getWidth(), 300);
}

TEST(CorvaneContext, ShaderSourcesLieInTheShaderFolder)
{
    EXPECT_EQ(CorvaneContext::GetShaderSourcePath("common/NoSuchShader", "vertex.glsl"),
              "shaders/common/NoSuchShader/vertex.glsl");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
