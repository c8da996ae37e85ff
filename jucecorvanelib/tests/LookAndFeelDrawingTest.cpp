// The library's drawing of standard widgets, painted into images without a display. Each image
// is also written to build/<preset>/test-artefacts/lookandfeel so that it can be looked at.

#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Corvane::Testing::LogCapture;

const juce::Colour transparent(0x00000000u);

using Testing::ExpectPixels;
using Testing::SaveImage;

// The smallest rectangle holding every pixel that differs from `background`.
juce::Rectangle<int> PaintedArea(const juce::Image& image, juce::Colour background)
{
    juce::Rectangle<int> area;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) != background)
            {
                area = any ? area.getUnion({x, y, 1, 1}) : juce::Rectangle<int>(x, y, 1, 1);
                any = true;
            }
    return area;
}

class Drawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::UseTreeResources();
        CSingleton<CvColour>::deleteInstance();
        lookAndFeel = std::make_unique<BaseLookAndFeel>("drawing");
    }
    void Configure(const std::string& xml)
    {
        auto document = DeclarativeUI::Testing::Parse(xml);
        DeclarativeUI::BasicShared shared;
        lookAndFeel->InitFromXML(document->root, shared);
    }
    std::unique_ptr<BaseLookAndFeel> lookAndFeel;
};

TEST_F(Drawing, ComboBoxIsARoundedFieldWithTheArrowAtTheLeft)
{
    const juce::Colour background(0xFF304050u);
    const juce::Colour arrow(0xFFFFFF00u);
    for (const bool twoTriangles : {false, true})
    {
        for (const bool enabled : {true, false})
        {
            Configure(std::string("<lookandfeel><constants name=\"combo-two-triangles\" value=\"") +
                      (twoTriangles ? "1" : "0") + "\"/></lookandfeel>");
            juce::ComboBox box;
            box.setLookAndFeel(lookAndFeel.get());
            box.setBounds(0, 0, 100, 24);
            box.setColour(juce::ComboBox::backgroundColourId, background);
            box.setColour(juce::ComboBox::arrowColourId, arrow);
            box.setEnabled(enabled);
            juce::Image image(juce::Image::ARGB, 100, 24, true);
            {
                juce::Graphics g(image);
                lookAndFeel->drawComboBox(g, 100, 24, false, 70, 0, 30, 24, box);
            }
            SaveImage(image,
                      std::string("combobox") + (twoTriangles ? "-two" : "") + (enabled ? "" : "-disabled"));
            box.setLookAndFeel(nullptr);

            // Background (2, 2, 96, 20) with corner 5: the padding and the corners stay clear.
            ExpectPixels(image, {{1, 12, 0u},
                                 {98, 12, 0u},
                                 {50, 1, 0u},
                                 {50, 22, 0u},
                                 {2, 2, 0u},
                                 {50, 2, background.getARGB()},
                                 {50, 21, background.getARGB()},
                                 {60, 12, background.getARGB()}});
            // Down arrow (12, 18), (16.8, 13.2), (7.2, 13.2); up arrow (12, 6), (16.8, 10.8), (7.2, 10.8).
            const auto downArrow = enabled ? arrow.getARGB() : background.getARGB();
            const auto upArrow = enabled && twoTriangles ? arrow.getARGB() : background.getARGB();
            ExpectPixels(image, {{12, 14, downArrow},
                                 {12, 16, downArrow},
                                 {12, 8, upArrow},
                                 {12, 9, upArrow},
                                 {12, 19, background.getARGB()},
                                 {20, 14, background.getARGB()}});
        }
    }
}

TEST_F(Drawing, TextButtonHasADarkBodyAndABlueOutlineUnderTheMouse)
{
    juce::TextButton button("Play");
    button.setLookAndFeel(lookAndFeel.get());
    button.setBounds(0, 0, 80, 24);
    for (const bool highlighted : {false, true})
    {
        juce::Image image(juce::Image::ARGB, 80, 24, true);
        {
            juce::Graphics g(image);
            lookAndFeel->drawButtonBackground(g, button, juce::Colours::red, highlighted, true);
        }
        SaveImage(image, highlighted ? "button-highlighted" : "button");
        const juce::uint32 body = highlighted ? 0xFF111116u : 0xFF1B1B20u;
        ExpectPixels(image, {{40, 12, body}, {40, 2, body}, {2, 12, body}});
        // The one-pixel outline lies on the edge: half of it falls inside the button.
        const juce::Colour edge = image.getPixelAt(40, 0);
        if (highlighted)
        {
            EXPECT_NEAR(edge.getAlpha(), 128, 4);
            EXPECT_NEAR(edge.getGreen(), 0xBC, 3);
            EXPECT_NEAR(edge.getBlue(), 0xFA, 3);
        }
        else
        {
            EXPECT_EQ(edge.getAlpha(), 0);
        }
    }
    button.setLookAndFeel(nullptr);
}

TEST_F(Drawing, LibraryTickBoxIsADarkBoxWithABlueTick)
{
    Configure("<lookandfeel><user_togglebutton/></lookandfeel>");
    juce::ToggleButton toggle("Loop");
    toggle.setLookAndFeel(lookAndFeel.get());
    const juce::Colour blue = CSingleton<CvColour>::getInstance()->GetColour("spark-blue");
    for (const bool ticked : {false, true})
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g(image);
            lookAndFeel->drawTickBox(g, toggle, 5.0f, 5.0f, 30.0f, 30.0f, ticked, true, false, false);
        }
        SaveImage(image, ticked ? "tickbox-ticked" : "tickbox");
        ExpectPixels(image, {{20, 6, 0xFF2A2A2Au}, {6, 20, 0xFF2A2A2Au}, {5, 5, 0u}, {36, 20, 0u}});
        // The tick: at most 13 x 11, centred on (19.5, 20.5).
        const juce::Rectangle<int> tick =
            PaintedArea(image.getClippedImage({10, 10, 20, 20}), juce::Colour(0xFF2A2A2Au))
                .translated(10, 10);
        if (!ticked)
        {
            EXPECT_TRUE(tick.isEmpty());
            continue;
        }
        // Fitted with its proportions kept: one side reaches its limit.
        EXPECT_LE(tick.getWidth(), 14);
        EXPECT_LE(tick.getHeight(), 12);
        EXPECT_TRUE(tick.getWidth() >= 12 || tick.getHeight() >= 10) << tick.toString();
        EXPECT_NEAR(tick.toFloat().getCentreX(), 19.5f, 1.0f);
        EXPECT_NEAR(tick.toFloat().getCentreY(), 20.5f, 1.0f);
        int bluePixels = 0;
        for (int y = tick.getY(); y < tick.getBottom(); ++y)
            for (int x = tick.getX(); x < tick.getRight(); ++x)
                bluePixels += image.getPixelAt(x, y) == blue ? 1 : 0;
        EXPECT_GT(bluePixels, 10);
    }
    toggle.setLookAndFeel(nullptr);
}

TEST_F(Drawing, ScrollBarThumbIsInsetAndATransparentTrackIsNotDrawn)
{
    juce::ScrollBar bar(true);
    bar.setLookAndFeel(lookAndFeel.get());
    bar.setBounds(0, 0, 10, 200);
    const juce::Colour thumb(0xFF878584u);
    juce::Image image(juce::Image::ARGB, 10, 200, true);
    {
        juce::Graphics g(image);
        lookAndFeel->drawScrollbar(g, bar, 0, 0, 10, 200, true, 30, 40, false, false);
    }
    SaveImage(image, "scrollbar");
    // Thumb (2, 32, 6, 36); the initial track colour is fully transparent.
    EXPECT_EQ(PaintedArea(image, transparent), juce::Rectangle<int>(2, 32, 6, 36));
    ExpectPixels(image, {{2, 32, thumb.getARGB()}, {7, 67, thumb.getARGB()}, {1, 50, 0u}, {5, 31, 0u}});
    EXPECT_EQ(lookAndFeel->getMinimumScrollbarThumbSize(bar), 20);

    bar.setColour(juce::ScrollBar::backgroundColourId, juce::Colours::white);
    juce::Image withTrack(juce::Image::ARGB, 10, 200, true);
    {
        juce::Graphics g(withTrack);
        lookAndFeel->drawScrollbar(g, bar, 0, 0, 10, 200, true, 30, 0, false, false);
    }
    EXPECT_TRUE(PaintedArea(withTrack, transparent).isEmpty()); // no thumb: nothing at all
    bar.setLookAndFeel(nullptr);
}

TEST_F(Drawing, PopupMenuItemsSeparatorsAndHighlight)
{
    Configure("<lookandfeel><constants name=\"popupmenu-rounded-corner-size\" value=\"0\"/></lookandfeel>");
    const int width = 200;
    juce::Image image(juce::Image::ARGB, width, 8 + 30 + 32 + 32, true);
    {
        juce::Graphics g(image);
        lookAndFeel->drawPopupMenuBackground(g, width, image.getHeight());
        lookAndFeel->drawPopupMenuItem(g, {0, 0, width, 8}, true, true, false, false, false, {}, {}, nullptr,
                                       nullptr);
        lookAndFeel->drawPopupMenuItem(g, {0, 8, width, 30}, true, true, false, false, false, {}, {}, nullptr,
                                       nullptr);
        lookAndFeel->drawPopupMenuItem(g, {0, 38, width, 32}, false, true, true, true, true, "Highlighted",
                                       "Ctrl+H", nullptr, nullptr);
        lookAndFeel->drawPopupMenuItem(g, {0, 70, width, 32}, false, false, false, false, false, "Inactive",
                                       {}, nullptr, nullptr);
    }
    SaveImage(image, "popupmenu");
    const juce::uint32 background = 0xFF2E3033u;
    const juce::uint32 separator = 0xFFF0F0F0u;
    const juce::uint32 highlight = 0xFF1B1C1Fu;
    // Separators across 80 % of the width at the middle line: 1 pixel high in an 8-high item,
    // 3 pixels in a 30-high one.
    ExpectPixels(image, {{20, 4, separator},
                         {179, 4, separator},
                         {19, 4, background},
                         {180, 4, background},
                         {100, 3, background},
                         {100, 5, background},
                         {20, 23, separator},
                         {100, 25, separator},
                         {100, 22, background},
                         {100, 26, background}});
    // Highlight: the item reduced by 1, narrowed by 3 (200 x 0.015) on each side.
    ExpectPixels(image, {{4, 40, highlight},
                         {195, 68, highlight},
                         {3, 40, background},
                         {196, 50, background},
                         {100, 38, background},
                         {100, 69, background}});
}

TEST_F(Drawing, TooltipStaysBlankAndIsReportedOnce)
{
    LogCapture log;
    juce::Image tip(juce::Image::ARGB, 50, 20, true);
    {
        juce::Graphics g(tip);
        for (int repaint = 0; repaint < 3; ++repaint)
            lookAndFeel->drawTooltip(g, "tip", 50, 20);
    }
    EXPECT_TRUE(PaintedArea(tip, transparent).isEmpty());
    EXPECT_EQ(log.Count("A reactiver si c'est necessaire"), 1);
}

TEST_F(Drawing, GlowStrokesFadeOutwards)
{
    juce::Path line;
    line.startNewSubPath(10.0f, 50.0f);
    line.lineTo(190.0f, 50.0f);
    juce::Image image(juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g(image);
        lookAndFeel->StrokePathWithGlow(g, line, juce::Colours::white, 2.0f, 40.0f);
    }
    SaveImage(image, "glow");
    // Only the widest stroke (40) reaches 18 pixels from the line: alpha 255 x 0.02 = 5.
    EXPECT_EQ(image.getPixelAt(100, 50 - 18).getAlpha(), 5);
    EXPECT_EQ(image.getPixelAt(100, 50 + 18).getAlpha(), 5);
    EXPECT_EQ(image.getPixelAt(100, 50).getARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(image.getPixelAt(100, 50 - 25).getAlpha(), 0);

    juce::ColourGradient gradient(juce::Colours::white, 0.0f, 0.0f, juce::Colours::white.withAlpha(0.0f),
                                  100.0f, 0.0f, false);
    {
        juce::Graphics g(image);
        lookAndFeel->DrawGlow(g, line, gradient, 10.0f);
    }
    EXPECT_EQ(gradient.getColour(0).getAlpha(), 13);
    EXPECT_EQ(gradient.getColour(1).getAlpha(), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
