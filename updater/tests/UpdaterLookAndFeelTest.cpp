#include "updater/src/UpdaterLookAndFeel.h"
#include "updater/src/UpdaterCloseButton.h"
#include "updater/tests/UpdaterTestSupport.h"

#include <gtest/gtest.h>

using Corvane::Updater::UpdaterLookAndFeel;

namespace
{
const bool registered = []
{
    ::testing::AddGlobalTestEnvironment(new UpdaterTest::JuceEnvironment);
    return true;
}();

constexpr juce::uint32 kBlue = 0xff00bcfa;

struct Counts
{
    int blue = 0, white = 0, black = 0, other = 0;
};

Counts CountColours(const juce::Image& image)
{
    Counts counts;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const juce::uint32 argb = image.getPixelAt(x, y).getARGB();
            if (argb == kBlue)
                ++counts.blue;
            else if (argb == 0xffffffff)
                ++counts.white;
            else if (argb == 0xff000000)
                ++counts.black;
            else
                ++counts.other;
        }
    return counts;
}

juce::Image PaintBar(UpdaterLookAndFeel& lookAndFeel, double progress, const juce::String& text)
{
    double value = progress;
    juce::ProgressBar bar(value);
    bar.setColour(juce::ProgressBar::backgroundColourId, juce::Colour(0xff808080));
    bar.setLookAndFeel(&lookAndFeel);
    juce::Image image(juce::Image::ARGB, 450, 40, true);
    {
        juce::Graphics g(image);
        lookAndFeel.drawProgressBar(g, bar, 450, 40, progress, text);
    }
    bar.setLookAndFeel(nullptr);
    return image;
}
} // namespace

TEST(UpdaterLookAndFeel, ProgressBarFillsTheDonePartAndWritesTheTextInContrast)
{
    UpdaterLookAndFeel lookAndFeel;
    EXPECT_EQ(kBlue, lookAndFeel.findColour(juce::ProgressBar::foregroundColourId).getARGB());

    const juce::Image full = PaintBar(lookAndFeel, 1.0, "100%");
    UpdaterTest::SaveArtefact(full, "progress-100.png");
    const Counts fullCounts = CountColours(full);
    EXPECT_EQ(0xff00bcfau, full.getPixelAt(0, 0).getARGB());
    EXPECT_EQ(0xff00bcfau, full.getPixelAt(449, 39).getARGB());
    EXPECT_GT(fullCounts.white, 50);
    EXPECT_EQ(0, fullCounts.black);

    const juce::Image none = PaintBar(lookAndFeel, 0.0, "0%");
    UpdaterTest::SaveArtefact(none, "progress-0.png");
    const Counts noneCounts = CountColours(none);
    EXPECT_EQ(0, noneCounts.blue);
    EXPECT_EQ(0, noneCounts.white);
    EXPECT_GT(noneCounts.black, 30);

    // Half done: black text over the part to do, white over the part done, split at x = 225.
    const juce::Image half = PaintBar(lookAndFeel, 0.5, "50%");
    UpdaterTest::SaveArtefact(half, "progress-50.png");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 450; ++x)
        {
            const juce::uint32 argb = half.getPixelAt(x, y).getARGB();
            if (x < 225)
                EXPECT_NE(0xff000000u, argb) << x << "," << y;
            else
                EXPECT_NE(0xffffffffu, argb) << x << "," << y;
        }

    const juce::Image empty = PaintBar(lookAndFeel, 0.7, "");
    EXPECT_EQ(0, CountColours(empty).blue);
}

TEST(UpdaterLookAndFeel, AnUndeterminedProgressDrawsStripesWithoutText)
{
    UpdaterLookAndFeel lookAndFeel;
    const juce::Image withText = PaintBar(lookAndFeel, -1.0, "50%");
    UpdaterTest::SaveArtefact(withText, "progress-stripes.png");
    // Stripes across the bar: each row has painted and unpainted stretches; no text pixels.
    const Counts counts = CountColours(withText);
    EXPECT_EQ(0, counts.white);
    EXPECT_EQ(0, counts.black);
    int background = 0;
    int painted = 0;
    for (int x = 0; x < 450; ++x)
        (withText.getPixelAt(x, 20).getARGB() == 0xff808080u ? background : painted)++;
    EXPECT_GT(background, 100);
    EXPECT_GT(painted, 100);
}

TEST(UpdaterLookAndFeel, TitleBarButtonsAndCloseCross)
{
    UpdaterLookAndFeel lookAndFeel;
    EXPECT_FLOAT_EQ(18.4f, UpdaterLookAndFeel::TitleFont(46).getHeight());
    EXPECT_TRUE(UpdaterLookAndFeel::TitleFont(46).isBold());

    // Highlighted or pressed: two sevenths toward white, alpha kept; at rest: the colour itself.
    struct Case
    {
        juce::uint32 colour;
        bool highlighted, pressed;
        juce::uint32 expected;
    };
    const Case cases[] = {{0xff000000, true, false, 0xff484848},
                          {0xff000000, false, true, 0xff484848},
                          {0xff000000, false, false, 0xff000000},
                          {0xff00bcfa, true, false, 0xff48cffb}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour);
        juce::TextButton button("b");
        button.setBounds(0, 0, 110, 30);
        juce::Image image(juce::Image::ARGB, 110, 30, true);
        {
            juce::Graphics g(image);
            lookAndFeel.drawButtonBackground(g, button, juce::Colour(c.colour), c.highlighted, c.pressed);
        }
        EXPECT_EQ(c.expected, image.getPixelAt(55, 15).getARGB());
        // Rounded corners leave the very corner unpainted.
        EXPECT_EQ(0u, image.getPixelAt(0, 0).getAlpha());
    }

    std::unique_ptr<juce::Button> close(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::closeButton));
    ASSERT_NE(nullptr, close);
    EXPECT_EQ("close", close->getName().toStdString());
    close->setBounds(0, 0, 40, 40);
    juce::Image cross(juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g(cross);
        close->paintEntireComponent(g, true);
    }
    UpdaterTest::SaveArtefact(cross.rescaled(160, 160, juce::Graphics::lowResamplingQuality),
                              "close-button.png");
    EXPECT_EQ(0xff000000u, cross.getPixelAt(20, 20).getARGB()); // the cross meets in the middle
    EXPECT_EQ(0u, cross.getPixelAt(2, 2).getAlpha());           // no background
    std::unique_ptr<juce::Button> minimise(
        lookAndFeel.createDocumentWindowButton(juce::DocumentWindow::minimiseButton));
    EXPECT_EQ(nullptr, dynamic_cast<Corvane::Updater::UpdaterCloseButton*>(minimise.get()));
}
