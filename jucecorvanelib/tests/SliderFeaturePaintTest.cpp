// Slider features painted on bar and knob views into images (left in
// test-artefacts/lookandfeel as slider-feature-*.png): the fader cap with its arrows, a ghost
// span, a modulation range, a highlighted region, the hiding cover and value colours, a random
// band and a switch picture.

#include "jucecorvanelib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFaderRandom.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithGhost.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithHideOnDefaultValue.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithHighlightedRegion.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithSwitch.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithVaryingColor.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"
#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SliderFeatureTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::Parse;

constexpr juce::uint32 kBackdrop = 0xFF202020u;
constexpr juce::uint32 kTrack = 0xFF404040u;
constexpr juce::uint32 kBar = 0xFF00C0FFu;

struct PaintFixture : ::testing::Test
{
    PaintFixture() { Testing::UseTreeResources(); }

    template <class View, class... Mixins>
    std::unique_ptr<Testing::FeatureSlider<View, Mixins...>> Make(const std::string& xml, int width,
                                                                  int height)
    {
        const auto document = Parse(xml);
        auto slider =
            Testing::Compose<Testing::FeatureSlider<View, Mixins...>>(*document->root, shared, width, height);
        slider->GetBackground().SetColour(juce::Colour(kTrack));
        slider->GetForeground().SetColour(juce::Colour(kBar));
        return slider;
    }
    static juce::Image Paint(juce::Component& c, const std::string& name)
    {
        juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colour(kBackdrop));
            c.paintEntireComponent(g, true);
        }
        Testing::SaveImage(image, "slider-feature-" + name);
        return image;
    }
    // How many pixels of the area are within a few steps of the colour.
    static int Count(const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
    {
        const juce::Colour wanted(argb);
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const juce::Colour c = image.getPixelAt(x, y);
                if (std::abs(c.getRed() - wanted.getRed()) <= 6 &&
                    std::abs(c.getGreen() - wanted.getGreen()) <= 6 &&
                    std::abs(c.getBlue() - wanted.getBlue()) <= 6)
                    ++count;
            }
        return count;
    }
    Testing::SliderParameter& P(std::uint32_t id) { return shared.data.Parameter(id); }

    Testing::FeatureShared shared;
};

TEST_F(PaintFixture, FaderCapWithArrowsAndRandomBand)
{
    P(1).value = 0.5f;
    auto fader = Make<SoftBar, WithFader>(
        R"(<softbar param="P1" inner-width="0.3" fader-size="16" fader-color="#FFE0E0E0" fader-corners-size="3"
            fader-border-thickness="1" fader-border-color="#FF000000" fader-display-arrows="1"
            fader-arrows-color="#FFFF8000" fader-arrows-size="12" fader-arrows-spacing="2"/>)",
        40, 120);
    const juce::Image image = Paint(*fader, "fader-arrows");
    // The cap at the middle (52..68), an arrow above it and one below it.
    EXPECT_GT(Count(image, {4, 56, 32, 8}, 0xFFE0E0E0u), 150);
    EXPECT_GT(Count(image, {0, 36, 40, 16}, 0xFFFF8000u), 10);
    EXPECT_GT(Count(image, {0, 68, 40, 16}, 0xFFFF8000u), 10);

    // A random band over the reachable range with the generated line, under the cap.
    const char* random = R"(<softbar inner-width="0.3" fader-size="10" fader-color="#FFE0E0E0"
        rand-color="#FF3060A0" rand-fader-color="#FFFFFF00">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="rand-amount"/>
        <multiple_params param="P3" title="deviation"/></slider>)";
    auto band = Make<SoftBar, WithFaderRandom>(random, 40, 120);
    band->ControllerOf(2).SetValue(true, 0.25f);
    band->ControllerOf(3).SetValue(true, 1.0f);
    const juce::Image banded = Paint(*band, "fader-random");
    EXPECT_GT(Count(banded, {0, 30, 40, 20}, 0xFF3060A0u), 100); // band above the cap
    EXPECT_GT(Count(banded, {0, 30, 40, 6}, 0xFFFFFF00u), 20);   // the line at 0.75 (y about 32)
    EXPECT_GT(Count(banded, {4, 56, 32, 8}, 0xFFE0E0E0u), 150);
}

TEST_F(PaintFixture, GhostModulationAndHighlightOnBarsAndKnobs)
{
    P(1).value = 0.3f;
    auto ghost = Make<SoftBar, WithGhost>(R"(<softbar param="P1" ghost-color="#FFFF00FF"/>)", 40, 120);
    EXPECT_EQ(Count(Paint(*ghost, "ghost-none"), {0, 0, 40, 120}, 0xFFFF00FFu), 0);
    ghost->SetFeedbackValue(0.8f);
    const juce::Image ghosted = Paint(*ghost, "ghost-bar");
    EXPECT_GT(Count(ghosted, {0, 30, 40, 40}, 0xFFFF00FFu), 200);
    EXPECT_EQ(Count(ghosted, {0, 100, 40, 20}, 0xFFFF00FFu), 0);

    const char* modulation = R"(<softknob mod-assign-always-on="1" mod-color="#FFE88723">
        <multiple_params param="P4" title="main"/><multiple_params param="P5" title="mod-amount"/></softknob>)";
    P(4).value = 0.3f;
    P(5).value = 0.8f;
    auto knob = Make<SoftKnob, WithModulationDisplay>(modulation, 100, 100);
    EXPECT_GT(Count(Paint(*knob, "modulation-knob"), {0, 0, 100, 100}, 0xFFE88723u), 80);
    knob->ControllerOf(5).SetValue(true, 0.5f);
    EXPECT_EQ(Count(Paint(*knob, "modulation-neutral"), {0, 0, 100, 100}, 0xFFE88723u), 0);
    auto modBar = Make<SoftBar, WithModulationDisplay>(
        R"(<softbar mod-assign-always-on="1"><multiple_params param="P4" title="main"/>
            <multiple_params param="P6" title="mod-amount"/></softbar>)",
        40, 120);
    modBar->ControllerOf(6).SetValue(true, 0.7f);
    EXPECT_GT(Count(Paint(*modBar, "modulation-bar"), {0, 0, 40, 120}, 0xFFE88723u), 100);

    shared.data.SetData<float>(7, {0.2f, 0.6f});
    const char* region = R"(<X highlight-color="#FFFFFF00"><multiple_params param="P4" title="main"/>
        <multiple_params param="P7" title="highlighted-region"/></X>)";
    auto regionBar = Make<SoftBar, WithHighlightedRegion>(region, 40, 120);
    const juce::Image highlighted = Paint(*regionBar, "highlight-bar");
    // The bar outlines the region (0.2..0.6 is y 48..96).
    EXPECT_GT(Count(highlighted, {0, 40, 40, 60}, 0xFFFFFF00u), 120);
    EXPECT_EQ(Count(highlighted, {0, 0, 40, 30}, 0xFFFFFF00u), 0);
    auto regionKnob = Make<SoftKnob, WithHighlightedRegion>(region, 100, 100);
    EXPECT_GT(Count(Paint(*regionKnob, "highlight-knob"), {0, 0, 100, 100}, 0xFFFFFF00u), 50);
}

TEST_F(PaintFixture, HidingCoverValueColoursAndSwitchPicture)
{
    P(1).value = 0.5f;
    P(1).defaultValue = 0.5f;
    auto hidden = Make<SoftBar, WithHideOnDefaultValue>(R"(<softbar param="P1"/>)", 40, 120);
    EXPECT_GT(Count(Paint(*hidden, "hidden-at-default"), {0, 0, 40, 120}, 0xFF555555u), 40 * 120 - 50);
    hidden->ControllerOf(1).SetValue(true, 0.7f);
    EXPECT_EQ(Count(Paint(*hidden, "hidden-moved"), {0, 0, 40, 120}, 0xFF555555u), 0);

    auto coloured = Make<SoftKnob, WithVaryingColor>(
        R"(<softknob param="P1" neutral-color="#FF808080" positive-color="#FF00FF00" negative-color="#FFFF0000"/>)",
        100, 100);
    // The ring's track beyond the value shows the background colour: halfway to the positive one.
    coloured->ControllerOf(1).SetValue(true, 0.75f);
    EXPECT_GT(Count(Paint(*coloured, "varying-positive"), {0, 0, 100, 100}, 0xFF40BF40u), 100);
    coloured->ControllerOf(1).SetValue(true, 0.0f);
    EXPECT_GT(Count(Paint(*coloured, "varying-negative"), {0, 0, 100, 100}, 0xFFFF0000u), 100);

    // The switch picture covers the knob while the switch is on.
    Testing::TempFolder folder("slider-switch");
    juce::Image picture(juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g(picture);
        g.setColour(juce::Colour(0xFF30D060u));
        g.fillEllipse(2.0f, 2.0f, 16.0f, 16.0f);
    }
    const std::string path = folder / "switch.png";
    {
        juce::FileOutputStream out{juce::File(path)};
        juce::PNGImageFormat().writeImageToStream(picture, out);
    }
    P(8).value = 0.0f;
    auto knob = Make<SoftKnob, WithSwitch>(R"(<softknob switch-img=")" + path + R"(">
        <multiple_params param="P8" title="main"/><multiple_params param="P9" title="Switch"/></softknob>)",
                                           100, 100);
    EXPECT_EQ(Count(Paint(*knob, "switch-off"), {0, 0, 100, 100}, 0xFF30D060u), 0);
    knob->ControllerOf(9).SetValue(true, 1.0f);
    const juce::Image on = Paint(*knob, "switch-on");
    EXPECT_GT(Count(on, {20, 20, 60, 60}, 0xFF30D060u), 2000);
    EXPECT_EQ(Count(on, {0, 0, 8, 8}, 0xFF30D060u), 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
