// Slider features that change how the slider is pressed and dragged, and their timers: the
// fader with its thumb, hits and jumps, the auto-fold fader, auto-fade, the switch and the
// secondary parameter.

#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithAutoFade.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithAutoFoldFader.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFader.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithSecondaryParam.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithSwitch.h"
#include "jucecorvanelib/tests/SliderFeatureTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"
#include "jucecorvanelib/tests/TestResources.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;
using Testing::Drag;
using Testing::MouseAt;
using Clock = std::chrono::steady_clock;

const juce::ModifierKeys kShift(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier);

struct GestureFixture : Testing::CompositionFixture<Testing::SliderShared>
{
    Testing::SliderParameter& P(std::uint32_t id) { return shared.parameters.Parameter(id); }
    // A plain PNG of one colour, for the fader's pictures.
    std::string Picture(const std::string& name, int width, int height, juce::Colour colour)
    {
        juce::Image image(juce::Image::ARGB, width, height, true);
        juce::Graphics(image).fillAll(colour);
        const std::string path = folder / name;
        juce::FileOutputStream out{juce::File(path)};
        juce::PNGImageFormat().writeImageToStream(image, out);
        return path;
    }

    Testing::TempFolder folder{"slider-features"};
};

// A clock the tests move by hand.
struct ManualClock
{
    Clock::time_point time = Clock::time_point() + std::chrono::hours(1);
    std::function<Clock::time_point()> Function()
    {
        return [this] { return time; };
    }
    void Advance(int ms) { time += std::chrono::milliseconds(ms); }
};

TEST_F(GestureFixture, FaderAttributeErrors)
{
    const std::string square = Picture("square.png", 10, 10, juce::Colours::red);
    const std::string wide = Picture("wide.png", 12, 10, juce::Colours::red);
    struct Case
    {
        std::string xml;
        std::string message;
    };
    for (const Case& c : {
             Case{R"(<slider param="P1"/>)", "Fader F needs a fader-image or a fader-size"},
             Case{R"(<slider param="P1" fader-size="10" fader-with-text="1" fader-with-static-text="1"/>)",
                  "F: cannot have both fader-display-text and fader-display-static-text."},
             Case{R"(<slider param="P1" fader-size="10" fader-shape="hexagon"/>)",
                  "F: Fader shape hexagon doesn't exist."},
             Case{R"(<slider param="P1" fader-image="/nowhere/thumb.png"/>)",
                  "Fader image /nowhere/thumb.png doesn't exist."},
             Case{R"(<slider param="P1" fader-size="10" fader-image-hover=")" + square + R"("/>)",
                  "Fader F needs a fader-image to have a fader-image-hover"},
             Case{R"(<slider param="P1" fader-image=")" + square + R"(" fader-image-disabled=")" + wide +
                      R"("/>)",
                  "The sizes of images fader-image and fader-image-disabled do not match"},
         })
        EXPECT_EQ(ErrorOf<WithFader>(c.xml), c.message) << c.xml;

    // Without a size the thumb is as long as the picture; the glow follows its size.
    auto pictured =
        Make<WithFader>(R"(<slider param="P1" fader-image=")" + wide + R"(" fader-glow-size="5"/>)");
    EXPECT_FLOAT_EQ(pictured->faderSize, 10.0f);
    EXPECT_TRUE(pictured->glow);
    EXPECT_FLOAT_EQ(pictured->glowSize, 5.0f);
    auto noGlow =
        Make<WithFader>(R"(<slider param="P1" fader-size="8" fader-glow-size="5" fader-glow="0"/>)");
    EXPECT_FALSE(noGlow->glow);
}

TEST_F(GestureFixture, FaderSensitivityJumpAndHits)
{
    P(1).items = {"a", "b", "c", "d", "e"};
    auto discrete = Make<WithFader>(R"(<slider param="P1" fader-size="20" unbounded-drag="0"/>)");
    const auto plain = MouseAt(*discrete, 10, 50, {10, 50});
    EXPECT_FLOAT_EQ(discrete->ComputeDragSensitivity(plain, 1, 0.5f), 0.005f);
    const auto fine = MouseAt(
        *discrete, 10, 50, {10, 50},
        juce::ModifierKeys(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier));
    EXPECT_FLOAT_EQ(discrete->ComputeDragSensitivity(fine, 1, 0.5f), 0.005f / 4.0f);

    // A click beside the thumb jumps there: the top edge is 1, the bottom edge 0; a click on the
    // thumb does not move it.
    P(2).value = 0.5f;
    auto fader =
        Make<WithFader>(R"(<slider param="P2" fader-size="20" fader-color="#FF808080" unbounded-drag="0"/>)");
    struct Click
    {
        float y, value;
    };
    for (const Click& c : {Click{0.0f, 1.0f}, Click{100.0f, 0.0f}, Click{25.0f, 0.75f}})
    {
        P(2).value = 0.5f;
        Drag(*fader, {10, c.y}, {});
        EXPECT_FLOAT_EQ(P(2).value, c.value) << c.y;
    }
    P(2).value = 0.5f;
    Drag(*fader, {10, 55}, {});
    EXPECT_FLOAT_EQ(P(2).value, 0.5f);

    // Only the thumb (40..60 at 0.5) takes hits, widened by the hit-box expansion.
    auto hits = Make<WithFader>(
        R"(<slider param="P2" fader-size="20" fader-color="#FF808080" enable-hit-test="1" fader-hit-box-expand="4"/>)");
    EXPECT_TRUE(hits->hitTest(10, 50));
    EXPECT_TRUE(hits->hitTest(10, 38));
    EXPECT_FALSE(hits->hitTest(10, 37));
    EXPECT_FALSE(hits->hitTest(10, 62));
    EXPECT_TRUE(fader->hitTest(10, 5));

    // The popup follows the thumb when asked.
    auto tracking = Make<WithFader>(
        R"(<slider param="P2" fader-size="20" fader-padding-width="3" fader-tooltip-tracking="1"/>)");
    EXPECT_EQ(tracking->GetPopupPosition(), (std::array<int, 2>{17, 50}));
    EXPECT_EQ(fader->GetPopupPosition(),
              (std::array<int, 2>{DeclarativeUI::SmartComponent::kNoPopupPosition,
                                  DeclarativeUI::SmartComponent::kNoPopupPosition}));
}

TEST_F(GestureFixture, AutoFoldAnimatesThePaddingsInWholePixels)
{
    auto fader = Make<WithAutoFoldFader>(
        R"(<slider param="P1" fader-size="20" fader-padding-height="4" fader-padding-width="2"/>)");
    ManualClock clock;
    fader->now = clock.Function();
    EXPECT_EQ(fader->paddingHeight, 0);
    EXPECT_EQ(fader->paddingWidth, 0);

    const auto e = MouseAt(*fader, 10, 10, {10, 10});
    fader->hoverListener.mouseEnter(e);
    EXPECT_TRUE(fader->foldTimer.isTimerRunning());
    std::vector<int> heights;
    for (int t = 0; t < 520 && fader->foldTimer.isTimerRunning(); t += 20)
    {
        clock.Advance(20);
        fader->foldTimer.timerCallback();
        heights.push_back(fader->paddingHeight);
    }
    EXPECT_FALSE(fader->foldTimer.isTimerRunning());
    EXPECT_EQ(fader->paddingHeight, 4);
    EXPECT_EQ(fader->paddingWidth, 2);
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    // Ticks every 20 ms: eased, slow at both ends, and truncated: 3.99 at 480 ms is still 3.
    ASSERT_EQ(heights.size(), 26u);
    EXPECT_EQ(heights.front(), 0);
    EXPECT_EQ(heights[11], 1); // 240 ms: 4 x 0.4608
    EXPECT_EQ(heights[23], 3);
    EXPECT_EQ(heights[24], 4);

    // Leaving half-way folds back from the paddings reached.
    fader->hoverListener.mouseExit(e);
    clock.Advance(250);
    fader->foldTimer.timerCallback();
    EXPECT_EQ(fader->paddingHeight, 2);
    fader->hoverListener.mouseEnter(e);
    EXPECT_FLOAT_EQ(fader->startPadding.height, 2.0f);
    clock.Advance(501);
    fader->foldTimer.timerCallback();
    EXPECT_EQ(fader->paddingHeight, 4);
}

struct FadeRun
{
    std::vector<std::pair<int, float>> alphas; // elapsed ms, alpha after the tick
};

// Ticks the fade timer at its own period until it stops (or a limit), recording the alpha.
template <class Slider> FadeRun RunFade(Slider& slider, ManualClock& clock, int limitMs)
{
    FadeRun run;
    int elapsed = 0;
    while (slider.fadeTimer->isTimerRunning() && elapsed < limitMs)
    {
        const int period = slider.fadeTimer->getTimerInterval();
        clock.Advance(period);
        elapsed += period;
        slider.fadeTimer->timerCallback();
        run.alphas.emplace_back(elapsed, slider.getAlpha());
    }
    return run;
}

TEST_F(GestureFixture, AutoFadeInHoldAndOut)
{
    P(1).value = 0.2f;
    auto slider = Make<WithAutoFade>(R"(<slider param="P1"/>)");
    ManualClock clock;
    slider->fadeTimer->now = clock.Function();
    EXPECT_FLOAT_EQ(slider->getAlpha(), 0.0f);
    EXPECT_FALSE(slider->fadeTimer->isTimerRunning());

    slider->ControllerOf(1).SetValue(true, 0.3f);
    const FadeRun run = RunFade(*slider, clock, 2000);
    EXPECT_FALSE(slider->fadeTimer->isTimerRunning());
    EXPECT_FLOAT_EQ(slider->getAlpha(), 0.0f);
    int firstFull = -1, lastFull = -1;
    for (const auto& [t, alpha] : run.alphas)
    {
        if (alpha == 1.0f && firstFull == -1)
            firstFull = t;
        if (alpha == 1.0f)
            lastFull = t;
    }
    EXPECT_EQ(run.alphas.front().first, 17);
    EXPECT_GT(run.alphas.front().second, 0.0f);
    EXPECT_LT(run.alphas.front().second, 0.25f);
    EXPECT_GE(firstFull, 100);
    EXPECT_LE(firstFull, 120);
    EXPECT_GE(lastFull - firstFull, 100);
    EXPECT_LE(run.alphas.back().first - lastFull, 130);

    // "fade-in-time-ms" alone sets the idle time too.
    auto slow = Make<WithAutoFade>(R"(<slider param="P1" fade-in-time-ms="300"/>)");
    EXPECT_EQ(slow->fadeTimer->idleMs, 300);
    EXPECT_EQ(slow->fadeTimer->fadeOutMs, 100);
}

TEST_F(GestureFixture, AutoFadeReversalForcingAndHiding)
{
    auto slider = Make<WithAutoFade>(R"(<slider param="P1" hide-when-transparent="1"/>)");
    ManualClock clock;
    auto& timer = *slider->fadeTimer;
    timer.now = clock.Function();
    slider->ControllerOf(1).SetValue(true, 0.6f);
    EXPECT_TRUE(slider->isVisible());
    RunFade(*slider, clock, 202); // six fade-in ticks, then one visible wait of 100 ms
    ASSERT_TRUE(timer.fadingOut);
    clock.Advance(50);
    timer.timerCallback();
    EXPECT_NEAR(slider->getAlpha(), 0.5f, 0.01f);
    // A change half-way through the fade-out fades in from there.
    slider->ControllerOf(1).SetValue(true, 0.7f);
    EXPECT_TRUE(timer.fadingIn);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(clock.time - timer.fadeInStart).count(),
              50);
    RunFade(*slider, clock, 3000);
    EXPECT_FALSE(slider->isVisible());

    // Forced visible: no fade-out however long; released, it fades after the next wait.
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "SetForceFadeIn", 1);
    EXPECT_TRUE(slider->isVisible());
    RunFade(*slider, clock, 5000);
    EXPECT_TRUE(timer.isTimerRunning());
    EXPECT_FLOAT_EQ(slider->getAlpha(), 1.0f);
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "SetForceFadeIn", 0);
    RunFade(*slider, clock, 5000);
    EXPECT_FALSE(timer.isTimerRunning());
    EXPECT_FALSE(slider->isVisible());

    // Fade times of 0 switch at once.
    auto instant = Make<WithAutoFade>(R"(<slider param="P1" fade-in-time-ms="0" fade-out-time-ms="0"/>)");
    instant->fadeTimer->now = clock.Function();
    instant->ControllerOf(1).SetValue(true, 0.1f);
    clock.Advance(1);
    instant->fadeTimer->timerCallback();
    EXPECT_FLOAT_EQ(instant->getAlpha(), 1.0f);
}

TEST_F(GestureFixture, SwitchAtTheEndOfTheTravel)
{
    const char* knob = R"(<slider unbounded-drag="0">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="Switch"/></slider>)";
    P(1).value = 0.0f;
    P(2).value = 0.0f;
    auto slider = Make<WithSwitch>(knob);
    // 0.004 per pixel: past 0.15 after 38 pixels.
    slider->mouseDown(MouseAt(*slider, 10, 50, {10, 50}));
    slider->mouseDrag(MouseAt(*slider, 10, 80, {10, 50}, {}, true));
    EXPECT_FLOAT_EQ(P(2).value, 0.0f);
    EXPECT_FLOAT_EQ(P(1).value, 0.0f);
    slider->mouseDrag(MouseAt(*slider, 10, 89, {10, 50}, {}, true));
    EXPECT_FLOAT_EQ(P(2).value, 1.0f);
    EXPECT_TRUE(slider->switchOn);
    EXPECT_EQ(slider->viewDisplayState, 1);
    // Pulled back: held at 0 up to the threshold, then off.
    slider->mouseDrag(MouseAt(*slider, 10, 60, {10, 50}, {}, true));
    EXPECT_TRUE(slider->switchOn);
    EXPECT_FLOAT_EQ(P(1).value, 0.0f);
    slider->mouseDrag(MouseAt(*slider, 10, 50, {10, 50}, {}, true));
    EXPECT_FALSE(slider->switchOn);
    EXPECT_FLOAT_EQ(P(2).value, 0.0f);
    slider->mouseUp(MouseAt(*slider, 10, 50, {10, 50}, {}, true));

    // The switch parameter turned on elsewhere holds the main one at the end.
    P(1).value = 0.4f;
    slider->ControllerOf(2).SetValue(true, 1.0f);
    EXPECT_FLOAT_EQ(P(1).value, 0.0f);
    // A double-click turns it off and resets the main parameter.
    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(P(2).value, 0.0f);
    EXPECT_FLOAT_EQ(P(1).value, 0.5f);

    // A click without movement writes the end's position to the switch parameter.
    auto atMax = Make<WithSwitch>(R"(<slider unbounded-drag="0" switch-on-max="1" tooltip-off="Off">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="Switch"/></slider>)");
    Drag(*atMax, {10, 50}, {});
    EXPECT_FLOAT_EQ(P(2).value, 1.0f);
    P(2).value = 0.0f;
    std::vector<TooltipRecord> records;
    atMax->FillTooltipInfo(records);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().text, "Off");
    EXPECT_EQ(records.back().paramId, 2);

    EXPECT_EQ(ErrorOf<WithSwitch>(R"(<slider param="P1"/>)"), "Can't find switch parameter for component F");
    EXPECT_EQ(ErrorOf<WithSwitch>(R"(<slider switch-on-min="1" switch-on-max="0">
        <multiple_params param="P2" title="Switch"/></slider>)"),
              "Can't have both switch-on-min & switch-on-max in Switch Slider F");
}

TEST_F(GestureFixture, SecondaryParameterTakesModifiedGestures)
{
    const char* both = R"(<slider unbounded-drag="0">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="secondary"/></slider>)";
    P(1).value = 0.2f;
    P(2).value = 0.2f;
    auto slider = Make<WithSecondaryParam>(both);
    slider->mouseDown(MouseAt(*slider, 10, 50, {10, 50}, kShift));
    EXPECT_EQ(slider->paramIdxToPaint, 1);
    slider->mouseDrag(MouseAt(*slider, 10, 25, {10, 50}, kShift, true));
    slider->mouseUp(MouseAt(*slider, 10, 25, {10, 50}, kShift, true));
    EXPECT_FLOAT_EQ(P(1).value, 0.2f);
    EXPECT_NEAR(P(2).value, 0.3f, 1e-5f); // the plain sensitivity, not a fine drag
    EXPECT_EQ(slider->paramIdxToPaint, 0);

    Drag(*slider, {10, 50}, {{10, 25}});
    EXPECT_NEAR(P(1).value, 0.3f, 1e-5f);
    EXPECT_NEAR(P(2).value, 0.3f, 1e-5f);

    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}, kShift));
    EXPECT_FLOAT_EQ(P(2).value, 0.5f);
    EXPECT_NEAR(P(1).value, 0.3f, 1e-5f);

    std::vector<TooltipRecord> records;
    slider->FillTooltipInfo(records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].paramId, 2);
    EXPECT_EQ(records[1].name, "P2");
    auto hidden = Make<WithSecondaryParam>(R"(<slider hide-secondary-tooltip="1">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="secondary"/></slider>)");
    records.clear();
    hidden->FillTooltipInfo(records);
    EXPECT_EQ(records.size(), 1u);

    EXPECT_EQ(ErrorOf<WithSecondaryParam>(R"(<slider><multiple_params param="P1" title="main"/></slider>)"),
              "(F) WithSecondaryParam requires a multiple-param with title \"secondary\" ");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
