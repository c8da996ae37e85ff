// Buttons painted into images in each of their states: the image button with its colours, a
// switch, an icon glyph, and skin buttons with their active skins and knob. The images are left in
// the build's artefact folder (lookandfeel/buttons-*.png) for a look by eye; probes check the
// colours that matter.

#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/src/widgets/buttons/Buttons.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/TestResources.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

// Paints the widget in each state side by side, with a gap, on a dark background.
template <typename W>
juce::Image PaintStates(W& widget, const std::vector<std::function<void(W&)>>& states, int scale = 1)
{
    const int w = widget.getWidth();
    const int h = widget.getHeight();
    juce::Image strip(juce::Image::ARGB, static_cast<int>(states.size()) * (w + 10) * scale, (h + 10) * scale,
                      true);
    juce::Graphics g(strip);
    g.fillAll(juce::Colour(0xff202428u));
    int x = 5;
    for (const auto& setState : states)
    {
        setState(widget);
        const juce::Image shot =
            widget.createComponentSnapshot(widget.getLocalBounds(), true, static_cast<float>(scale));
        g.drawImageAt(shot, x * scale, 5 * scale);
        x += w + 10;
    }
    return strip;
}

juce::Colour At(const juce::Image& image, int x, int y)
{
    return image.getPixelAt(x, y);
}

class ButtonDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Testing::UseTreeResources(); }
    Testing::ButtonBuild build;
};

TEST_F(ButtonDrawing, ImageButtonStates)
{
    auto& button = build.Build<Button>(
        R"(<button x="0" y="0" w="90" h="28" text="Play" text-active="Stop" bg-color="#334455" )"
        R"(bg-active-color="#2e8b57" hover-color="#556677" text-color="#e0e0e0" text-color-active="#ffffff" )"
        R"(border="1" border-color="#8899aa" border-thickness="1" font-size="14"/>)");
    const juce::Image strip = PaintStates<Button>(button, {[](Button& b) { b.SetToggleState(false); },
                                                           [](Button& b) { b.SetToggleState(true); },
                                                           [](Button& b)
                                                           {
                                                               b.SetToggleState(false);
                                                               b.forcedHover = true;
                                                           },
                                                           [](Button& b)
                                                           {
                                                               b.forcedHover = false;
                                                               b.setEnabled(false);
                                                           }});
    Testing::SaveImage(strip, "buttons-image-button-states");
    EXPECT_EQ(At(strip, 5 + 4, 5 + 4).getARGB(), 0xff334455u);
    EXPECT_EQ(At(strip, 105 + 4, 5 + 4).getARGB(), 0xff2e8b57u);
    EXPECT_EQ(At(strip, 205 + 4, 5 + 4).getARGB(), 0xff556677u);
}

TEST_F(ButtonDrawing, SwitchAndIcon)
{
    auto& knob = build.Build<Button>(
        R"(<button x="0" y="0" w="60" h="20" bg-color="#404040" switch="1" switch-w="16" switch-h="16" )"
        R"(switch-color="#ffcc00" switch-position="l" switch-active="r"/>)");
    const juce::Image switches = PaintStates<Button>(
        knob, {[](Button& b) { b.SetToggleState(false); }, [](Button& b) { b.SetToggleState(true); }}, 2);
    Testing::SaveImage(switches, "buttons-switch-scale2");
    // Off: the knob spans (2, 2)-(18, 18); on: (42, 2)-(58, 18), at scale 2 from (10, 10).
    EXPECT_EQ(At(switches, 10 + 2 * 10, 10 + 2 * 10).getARGB(), 0xffffcc00u);
    EXPECT_EQ(At(switches, 10 + 2 * 50, 10 + 2 * 10).getARGB(), 0xff404040u);
    EXPECT_EQ(At(switches, 150 + 2 * 50, 10 + 2 * 10).getARGB(), 0xffffcc00u);

    auto& icon = build.Build<Button>(
        "<icon-button x=\"0\" y=\"0\" w=\"110\" h=\"30\" text=\"Record\" icon-text=\"\xEF\x84\x91\" "
        "icon-fontsize=\"16\" text-color=\"#ff5050\" font-size=\"14\"/>");
    icon.ApplyChildLayout();
    const juce::Image icons = PaintStates<Button>(icon, {[](Button& b) { b.SetToggleState(false); },
                                                         [](Button& b)
                                                         {
                                                             b.forcedHover = true;
                                                             b.repaint();
                                                         }});
    Testing::SaveImage(icons, "buttons-icon-button");
    // The glyph is drawn in the text colour inside the icon area at the left.
    const juce::Rectangle<int> area =
        juce::Rectangle<float>(icon.GetIcon().x * 110, 0, icon.GetIcon().w * 110, 30)
            .toNearestInt()
            .translated(5, 5);
    bool glyph = false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            glyph = glyph || At(icons, x, y).getRed() > 0xc0;
    EXPECT_TRUE(glyph);
}

TEST_F(ButtonDrawing, SkinButtons)
{
    auto& skin = build.Build<IButton>(
        R"(<ibutton x="0" y="0" w="80" h="26" bg-color="#3a3f44" active-bg-color="#1e90ff" )"
        R"(hover-active-bg-color="#63b3ff" text="Mute" text-color="#dddddd" font-size="13" rounded-corners-size="6"/>)");
    const juce::Image skins = PaintStates<IButton>(skin, {[](IButton& b) { b.SetToggleState(false); },
                                                          [](IButton& b) { b.SetToggleState(true); },
                                                          [](IButton& b) { b.forcedHover = true; }});
    Testing::SaveImage(skins, "buttons-ibutton-skins");
    EXPECT_EQ(At(skins, 5 + 40, 5 + 4).getARGB(), 0xff3a3f44u);
    EXPECT_EQ(At(skins, 95 + 40, 5 + 4).getARGB(), 0xff1e90ffu);
    EXPECT_EQ(At(skins, 185 + 40, 5 + 4).getARGB(), 0xff63b3ffu);

    auto& toggle = build.Build<ToggleSwitchIButton>(
        R"(<ibutton type="toggle-switch" x="0" y="0" w="60" h="20" bg-color="#555555" active-bg-color="#2e8b57" )"
        R"(rounded-corners-size="10" switch-w="16" switch-h="16" switch-bg-color="#f0f0f0" switch-rounded-corners-size="8"/>)");
    const juce::Image toggles =
        PaintStates<ToggleSwitchIButton>(toggle, {[](ToggleSwitchIButton& b) { b.SetToggleState(false); },
                                                  [](ToggleSwitchIButton& b) { b.SetToggleState(true); }});
    Testing::SaveImage(toggles, "buttons-ibutton-toggle-switch");
    EXPECT_EQ(At(toggles, 5 + 10, 5 + 10).getARGB(), 0xfff0f0f0u);
    EXPECT_EQ(At(toggles, 75 + 50, 5 + 10).getARGB(), 0xfff0f0f0u);
    EXPECT_EQ(At(toggles, 75 + 10, 5 + 10).getARGB(), 0xff2e8b57u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
