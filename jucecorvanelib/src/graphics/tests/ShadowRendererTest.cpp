// The shadow rasteriser: the blur and its tables, the areas and masks of the path form, the
// gradient sections of the rectangle form, the ellipse form, and that drop shadows never paint
// over their outline while inner shadows never paint outside it.

#include "jucecorvanelib/src/graphics/ShadowRenderer.h"
#include "jucecorvanelib/src/graphics/tests/RecordingContext.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Testing::RecordingContext;

const juce::Colour kPaper(0xFFFFFFFFu);

juce::Image Paper(int width = 100, int height = 100)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    image.clear(image.getBounds(), kPaper);
    return image;
}

juce::Path Square(float x, float y, float size)
{
    juce::Path path;
    path.addRectangle(x, y, size, size);
    return path;
}

// The number of pixels, among those `where` selects, that no longer show the paper.
int ChangedPixels(const juce::Image& image, const std::function<bool(int, int)>& where)
{
    int changed = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (where(x, y) && image.getPixelAt(x, y) != kPaper)
                ++changed;
    return changed;
}

TEST(StackBlur, TablesScaleTheWindowSumToOne)
{
    for (int r = 0; r < 255; ++r)
    {
        SCOPED_TRACE(r);
        const double weights = (r + 1.0) * (r + 1.0);
        const double unit = std::ldexp(1.0, ShadowRenderer::kStackBlurShr[r]);
        EXPECT_GT(ShadowRenderer::kStackBlurMul[r], 256);
        EXPECT_LE(ShadowRenderer::kStackBlurMul[r], 512);
        EXPECT_EQ(ShadowRenderer::kStackBlurMul[r], static_cast<int>(std::ceil(unit / weights)));
    }
    const int mul[] = {456, 512, 328, 456, 335, 512, 405};
    const int shr[] = {12, 13, 13, 14, 14, 15, 15};
    for (int r = 2; r <= 8; ++r)
    {
        EXPECT_EQ(ShadowRenderer::kStackBlurMul[r], mul[r - 2]);
        EXPECT_EQ(ShadowRenderer::kStackBlurShr[r], shr[r - 2]);
    }
}

TEST(StackBlur, KeepsFlatAreasAndSpreadsAPointByTheRadius)
{
    for (const int radius : {2, 5, 40})
    {
        SCOPED_TRACE(radius);
        juce::Image flat(juce::Image::SingleChannel, 30, 20, false);
        flat.clear(flat.getBounds(), juce::Colours::white);
        ShadowRenderer::StackBlur(flat, radius);
        EXPECT_EQ(flat.getPixelAt(0, 0).getAlpha(), 255);
        EXPECT_EQ(flat.getPixelAt(29, 19).getAlpha(), 255);

        const int size = 2 * radius + 21;
        const int centre = size / 2;
        // A small block rather than one pixel, so that the far weights of the window still show.
        juce::Image block(juce::Image::SingleChannel, size, size, true);
        block.clear({centre - 2, centre - 2, 5, 5}, juce::Colours::white);
        ShadowRenderer::StackBlur(block, radius);
        int reach = 0;
        for (int x = centre; x < size; ++x)
            if (block.getPixelAt(x, centre).getAlpha() > 0)
                reach = x - centre;
        EXPECT_LE(reach, radius + 2);
        EXPECT_GE(reach, radius / 2);
        EXPECT_EQ(block.getPixelAt(centre - 3, centre).getAlpha(),
                  block.getPixelAt(centre + 3, centre).getAlpha());
        EXPECT_EQ(block.getPixelAt(centre, centre - 3).getAlpha(),
                  block.getPixelAt(centre, centre + 3).getAlpha());
    }
}

TEST(ShadowPath, DropShadowMaskCoversTheMovedOutlineAndNeverTheOutline)
{
    juce::Image image = Paper();
    RecordingContext context(image);
    {
        juce::Graphics g(context);
        ShadowRenderer::DrawForPath(juce::DropShadow(juce::Colours::black, 4, {2, 3}), g, Square(20, 20, 10),
                                    false);
    }
    Testing::SaveImage(image, "graphics-shadow-path-drop");
    ASSERT_EQ(context.images.size(), 1u);
    EXPECT_EQ(context.images[0].width, 20);
    EXPECT_EQ(context.images[0].height, 20);
    EXPECT_EQ(context.images[0].transform.getTranslationX(), 17.0f);
    EXPECT_EQ(context.images[0].transform.getTranslationY(), 18.0f);
    EXPECT_EQ(ChangedPixels(image, [](int x, int y) { return x >= 20 && x < 30 && y >= 20 && y < 30; }), 0);
    EXPECT_NE(image.getPixelAt(31, 32), kPaper);
    EXPECT_EQ(ChangedPixels(image, [](int x, int y) { return x < 17 || x >= 37 || y < 18 || y >= 38; }), 0);
}

TEST(ShadowPath, InnerShadowStaysInsideAndFallsFromTheEdgesItMovesAway)
{
    juce::Image image = Paper();
    RecordingContext context(image);
    {
        juce::Graphics g(context);
        ShadowRenderer::DrawForPath(juce::DropShadow(juce::Colours::black, 4, {2, 3}), g, Square(20, 20, 10),
                                    true);
    }
    Testing::SaveImage(image, "graphics-shadow-path-inner");
    ASSERT_EQ(context.images.size(), 1u);
    EXPECT_EQ(context.images[0].transform.getTranslationX(), 17.0f);
    EXPECT_EQ(context.images[0].width, 20);
    EXPECT_EQ(ChangedPixels(image, [](int x, int y) { return x < 20 || x >= 30 || y < 20 || y >= 30; }), 0);
    // Darker along the top and left edges than along the bottom and right ones.
    EXPECT_LT(image.getPixelAt(20, 25).getBrightness(), image.getPixelAt(29, 25).getBrightness());
    EXPECT_LT(image.getPixelAt(25, 20).getBrightness(), image.getPixelAt(25, 29).getBrightness());
}

TEST(ShadowPath, FullyCoveredPixelsTakeTheShadowColourWithItsAlphaOnce)
{
    for (const bool inner : {false, true})
    {
        SCOPED_TRACE(inner);
        juce::Image image = Paper();
        {
            juce::Graphics g(image);
            ShadowRenderer::DrawForPath(juce::DropShadow(juce::Colour(0x80FF0000u), 4, {30, 30}), g,
                                        Square(10, 10, 50), inner);
        }
        // Far from every edge of the moved square (drop) or of the square itself (inner).
        const juce::Colour covered = image.getPixelAt(inner ? 20 : 80, inner ? 20 : 80);
        EXPECT_EQ(covered.getRed(), 255);
        EXPECT_NEAR(covered.getGreen(), 127, 2);
        EXPECT_NEAR(covered.getBlue(), 127, 2);
    }
}

struct AreaCase
{
    const char* name;
    int radius;
    juce::Rectangle<int> clip;
    int maskWidth; // 0: nothing drawn
};

TEST(ShadowPath, AreaFollowsTheRadiusAndTheClip)
{
    const AreaCase cases[] = {
        {"clip far away", 4, {200, 200, 10, 10}, 0},
        {"radius 0 blurs with 2", 0, {0, 0, 100, 100}, 12},
        {"radius 1", 1, {0, 0, 100, 100}, 14},
        {"radius 300 grows by 301", 300, {0, 0, 100, 100}, 612},
        {"clip cuts the area", 10, {0, 0, 25, 100}, 25 + 11 - 9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::Image image = Paper(200, 200);
        RecordingContext context(image);
        {
            juce::Graphics g(context);
            g.reduceClipRegion(c.clip);
            ShadowRenderer::DrawForPath(juce::DropShadow(juce::Colours::black, c.radius, {0, 0}), g,
                                        Square(20, 20, 10), false);
        }
        if (c.maskWidth == 0)
        {
            EXPECT_TRUE(context.images.empty());
            continue;
        }
        ASSERT_EQ(context.images.size(), 1u);
        EXPECT_EQ(context.images[0].width, c.maskWidth);
    }
}

TEST(ShadowRectangle, EightGradientSectionsAroundTheShrunkRectangle)
{
    juce::Image image = Paper();
    RecordingContext context(image);
    {
        juce::Graphics g(context);
        ShadowRenderer::DrawForRectangle(juce::DropShadow(juce::Colours::black, 8, {0, 0}), g,
                                         {10, 10, 40, 20}, false);
    }
    Testing::SaveImage(image, "graphics-shadow-rectangle-drop");
    const juce::Rectangle<float> sections[] = {{2, 2, 12, 12},  {46, 2, 12, 12},  {14, 2, 32, 12},
                                               {2, 26, 12, 12}, {46, 26, 12, 12}, {14, 26, 32, 12},
                                               {2, 14, 12, 12}, {46, 14, 12, 12}};
    ASSERT_EQ(context.rects.size(), 9u);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(context.rects[i].area, sections[i]);
        ASSERT_TRUE(context.rects[i].fill.isGradient());
    }
    EXPECT_TRUE(context.rects[0].fill.gradient->isRadial);
    EXPECT_EQ(context.rects[0].fill.gradient->point1, juce::Point<float>(14, 14));
    EXPECT_FALSE(context.rects[2].fill.gradient->isRadial);
    EXPECT_EQ(context.rects[2].fill.gradient->point2, juce::Point<float>(14, 2));
    EXPECT_EQ(context.rects[8].area, juce::Rectangle<float>(14, 14, 32, 12));
    EXPECT_EQ(ChangedPixels(image, [](int x, int y) { return x >= 10 && x < 50 && y >= 10 && y < 30; }), 0);
    EXPECT_NE(image.getPixelAt(8, 20), kPaper);

    // The shadow's alpha falls from full at the edge of the shrunk rectangle to none at 1.5 radii.
    const juce::ColourGradient& gradient = *context.rects[2].fill.gradient;
    EXPECT_EQ(gradient.getColourAtPosition(0.0).getAlpha(), 255);
    EXPECT_EQ(gradient.getColourAtPosition(1.0).getAlpha(), 0);
    EXPECT_EQ(gradient.getNumColours(), 12);
}

TEST(ShadowRectangle, InnerShadowPaintsOnlyInsideTheRectangle)
{
    juce::Image image = Paper();
    {
        juce::Graphics g(image);
        ShadowRenderer::DrawForRectangle(juce::DropShadow(juce::Colours::black, 6, {1, 2}), g,
                                         {20, 20, 50, 30}, true);
    }
    Testing::SaveImage(image, "graphics-shadow-rectangle-inner");
    EXPECT_EQ(ChangedPixels(image, [](int x, int y) { return x < 20 || x >= 70 || y < 20 || y >= 50; }), 0);
    EXPECT_NE(image.getPixelAt(20, 35), kPaper);
    EXPECT_EQ(image.getPixelAt(45, 35), kPaper);
}

TEST(ShadowEllipse, DropShadowRingAroundTheCircle)
{
    juce::Image image = Paper(40, 40);
    RecordingContext context(image);
    {
        juce::Graphics g(context);
        g.setOrigin({5, 5});
        ShadowRenderer::DrawForEllipse(juce::DropShadow(juce::Colours::black, 4, {0, 0}), g, {0, 0, 20, 20},
                                       false);
    }
    Testing::SaveImage(image, "graphics-shadow-ellipse-drop");
    ASSERT_EQ(context.rects.size(), 1u);
    const auto& fill = context.rects[0].fill;
    ASSERT_TRUE(fill.isGradient());
    EXPECT_EQ(context.rects[0].area, juce::Rectangle<float>(-4, -4, 28, 28));
    EXPECT_EQ(fill.gradient->point1, juce::Point<float>(10, 10));
    EXPECT_EQ(fill.gradient->point2, juce::Point<float>(10, 24));
    EXPECT_EQ(fill.gradient->getColourAtPosition(8.0 / 14.0).getAlpha(), 255);
    EXPECT_EQ(fill.gradient->getColourAtPosition(1.0).getAlpha(), 0);
    // Centre (15, 15) in image pixels; nothing inside the circle, shadow just outside it.
    EXPECT_EQ(image.getPixelAt(15, 15), kPaper);
    EXPECT_EQ(image.getPixelAt(15, 7), kPaper);
    EXPECT_NE(image.getPixelAt(15, 26), kPaper);
    EXPECT_EQ(image.getPixelAt(15, 39), kPaper);
}

TEST(ShadowEllipse, InnerShadowPaintsOnlyInsideTheEllipse)
{
    juce::Image image = Paper(60, 60);
    {
        juce::Graphics g(image);
        ShadowRenderer::DrawForEllipse(juce::DropShadow(juce::Colours::black, 5, {0, 0}), g, {10, 10, 40, 40},
                                       true);
    }
    Testing::SaveImage(image, "graphics-shadow-ellipse-inner");
    EXPECT_EQ(
        ChangedPixels(image, [](int x, int y) { return std::hypot(x + 0.5 - 30, y + 0.5 - 30) > 20.75; }), 0);
    EXPECT_NE(image.getPixelAt(30, 11), kPaper);
    EXPECT_EQ(image.getPixelAt(30, 30), kPaper);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
