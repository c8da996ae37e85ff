// The slider base: value texts and tooltips, thumb geometry, the drag and wheel value path with
// its sensitivities, the automatic reset, and the pointer put back after an unbounded drag.

#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/src/widgets/sliders/ISlider.h"
#include "jucecorvanelib/tests/FakePointerWarp.h"
#include "jucecorvanelib/tests/SliderTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using Testing::Drag;
using Testing::MouseAt;

// A vertical 20 x 100 slider bound to parameter 1 (and 2 when asked), with its own settings.
struct SliderFixture : ::testing::Test
{
    std::unique_ptr<ISlider> Make(ISliderAttribute settings = {}, std::vector<std::uint32_t> ids = {1})
    {
        auto slider = std::make_unique<ISlider>("S", settings, &generator, &ids);
        slider->setSize(20, 100);
        slider->UpdateAfterChildrenLoading();
        return slider;
    }
    static ISliderAttribute Settings(void (*change)(ISliderAttribute&))
    {
        ISliderAttribute settings;
        settings.unboundedDrag = false;
        change(settings);
        return settings;
    }

    Testing::SliderGenerator generator;
    Testing::SliderParameter& p1 = generator.Parameter(1);
};

TEST(SliderText, FormatValueWithAutomaticAndFinePrecisions)
{
    struct Case
    {
        int precision, fine;
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{-1, -1, 0.0004f, "0.00"}, Case{-1, -1, 0.5f, "0.500"}, Case{-1, -1, 5.0f, "5.00"},
          Case{-1, -1, 50.0f, "50.0"}, Case{-1, -1, 500.0f, "500"}, Case{1, 3, 2.512f, "2.512"},
          Case{1, 3, 2.5f, "2.5"}, Case{2, 4, 1.25f, "1.25"}, Case{2, 4, 1.254f, "1.2540"},
          Case{1, 3, 2.0f, "2.0"}, Case{3, 1, 2.5f, "2.500"}})
    {
        MappingTools::PotardMappingHolder mapping;
        mapping.precision = c.precision;
        mapping.finePrecision = c.fine;
        EXPECT_EQ(ISlider::FormatValue(mapping, 2, c.value), c.text)
            << c.value << " " << c.precision << "/" << c.fine;
    }
}

TEST_F(SliderFixture, TooltipTemplatesAndValueTexts)
{
    p1.mapping = MappingTools::PotardMappingUtils::CreateMappingFromName("linear", 1, -10.0f, 10.0f);
    p1.mapping.finePrecision = -1;
    struct Case
    {
        float value;
        const char* tooltip;
        bool positive, shown;
        const char* expected; // null: no record
    };
    for (const Case& c : {Case{0.65f, "Gain: @ dB", true, true, "Gain: +3.0 dB"},
                          Case{0.35f, "Gain: @ dB", true, true, "Gain: -3.0 dB"},
                          Case{0.65f, "Gain: @ dB", false, true, "Gain: 3.0 dB"},
                          Case{0.65f, "no value here", true, true, "3.0"}, Case{0.65f, "", true, true, "3.0"},
                          Case{0.65f, "Gain: @ dB", true, false, nullptr}})
    {
        ISliderAttribute settings;
        settings.tooltipTemplate = c.tooltip;
        settings.addPositiveSymbolTooltip = c.positive;
        settings.sliderTooltip = c.shown;
        p1.value = c.value;
        auto slider = Make(settings);
        std::vector<TooltipRecord> records{TooltipRecord{}};
        slider->FillTooltipInfo(records);
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(records.empty()) << c.tooltip;
            continue;
        }
        ASSERT_EQ(records.size(), 1u) << c.tooltip;
        EXPECT_EQ(records.back().text, c.expected) << c.tooltip;
    }

    // A discrete parameter shows its item index plus the offset.
    Testing::SliderParameter& p2 = generator.Parameter(2);
    p2.items = {"a", "b", "c", "d", "e"};
    p2.value = 0.5f;
    ISliderAttribute settings;
    settings.discreteValueOffset = 1;
    auto slider = Make(settings, {2});
    EXPECT_EQ(slider->GetParamValueText(2), "3.000000");
    EXPECT_EQ(slider->GetDisplayValue(2), 3.0f);
}

TEST_F(SliderFixture, ThumbBoundsFollowTheDirection)
{
    auto vertical = Make();
    EXPECT_EQ(vertical->GetThumbBounds(0.5f, 8.0f), juce::Rectangle<float>(0, 46, 20, 8));
    ISliderAttribute settings;
    settings.dragDirection = ISliderAttribute::Horizontal;
    auto horizontal = Make(settings);
    horizontal->setSize(100, 20);
    EXPECT_EQ(horizontal->GetThumbBounds(0.5f, 8.0f), juce::Rectangle<float>(46, 0, 8, 20));
    horizontal->dragDirection = static_cast<ISliderAttribute::DragDirection>(7);
    EXPECT_TRUE(horizontal->GetThumbBounds(0.5f, 8.0f).isEmpty());
}

TEST_F(SliderFixture, AReversedSliderStartsFromTheMirroredValueAndResetsToItsPosition)
{
    p1.value = 0.25f;
    ISliderAttribute settings = Settings([](ISliderAttribute& s) { s.reverse = true; });
    settings.hasCustomResetValue = true;
    settings.customResetValue = 0.25f;
    auto slider = Make(settings);
    EXPECT_FLOAT_EQ(slider->mGuiOldValueNormalized, 0.75f);
    p1.value = 0.1f;
    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(p1.value, 0.75f);
}

TEST_F(SliderFixture, DragSensitivities)
{
    struct Case
    {
        const char* what;
        int steps;
        bool control;
        float pixels;
        float expectedMove;
    };
    for (const Case& c :
         {Case{"continuous", 0, false, 25, 25 * 0.004f}, Case{"fine", 0, true, 25, 25 * 0.00025f},
          Case{"5 steps", 5, false, 100, 100 * 0.005f},
          Case{"40 steps", 40, false, 39, 39 * 0.0666667f / 39}})
    {
        p1.items.assign(static_cast<std::size_t>(c.steps), "item");
        p1.value = 0.0f;
        auto slider = Make(Settings([](ISliderAttribute&) {}));
        const juce::ModifierKeys mods(juce::ModifierKeys::leftButtonModifier |
                                      (c.control ? juce::ModifierKeys::ctrlModifier : 0));
        slider->mouseDown(MouseAt(*slider, 10, 80, {10, 80}, mods));
        const float sensitivity = slider->dragSensitivity;
        slider->mouseDrag(MouseAt(*slider, 10, 80 - c.pixels, {10, 80}, mods, true));
        EXPECT_NEAR(sensitivity * c.pixels, c.expectedMove, 1e-6f) << c.what;
        if (c.steps == 0)
            EXPECT_NEAR(p1.value, c.expectedMove, 1e-6f) << c.what;
        else
            EXPECT_NEAR(p1.value, std::trunc(c.expectedMove * c.steps) / static_cast<float>(c.steps - 1),
                        1e-6f)
                << c.what;
    }
}

TEST_F(SliderFixture, DragPathRelativeWrapAndHooks)
{
    p1.value = 0.5f;
    auto slider = Make(Settings([](ISliderAttribute&) {}));
    // Pressing the control key mid-drag continues from where the value is.
    const juce::ModifierKeys fine(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    slider->mouseDown(MouseAt(*slider, 10, 50, {10, 50}));
    slider->mouseDrag(MouseAt(*slider, 10, 25, {10, 50}, {}, true));
    EXPECT_NEAR(p1.value, 0.6f, 1e-6f);
    slider->mouseDrag(MouseAt(*slider, 10, 25, {10, 50}, fine, true));
    EXPECT_NEAR(p1.value, 0.6f, 1e-6f);
    EXPECT_TRUE(slider->relativeDrag);
    slider->mouseDrag(MouseAt(*slider, 10, 5, {10, 50}, fine, true));
    EXPECT_NEAR(p1.value, 0.6f + 20 * 0.00025f, 1e-6f);

    // Wrapping past the top comes round from the bottom.
    p1.value = 0.9f;
    auto wrapping = Make(Settings([](ISliderAttribute& s) { s.valueWrap = true; }));
    Drag(*wrapping, {10, 90}, {{10, 40}});
    EXPECT_NEAR(p1.value, 0.1f, 1e-5f);
    p1.value = 0.9f;
    auto clamped = Make(Settings([](ISliderAttribute&) {}));
    Drag(*clamped, {10, 90}, {{10, 40}});
    EXPECT_FLOAT_EQ(p1.value, 1.0f);
}

// A hook that answers no number must not reach the parameter.
struct BrokenHooks : ISlider
{
    using ISlider::ISlider;
    float GetDragSensitivity(const juce::MouseEvent&, std::uint32_t, float) override { return answer; }
    DraggedValue AdjustDraggedValue(std::uint32_t, float start, float delta) override
    {
        return {adjustNaN ? std::numeric_limits<float>::quiet_NaN() : start + delta, false};
    }
    float answer = 1000.0f;
    bool adjustNaN = false;
};

TEST_F(SliderFixture, HookAnswersThatAreNoNumberAreIgnored)
{
    std::vector<std::uint32_t> ids{1};
    BrokenHooks slider("B", Settings([](ISliderAttribute&) {}), &generator, &ids);
    slider.setSize(20, 100);
    struct Case
    {
        float sensitivity;
        bool adjustNaN;
        float expected;
    };
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), false, 0.6f},
                          Case{std::numeric_limits<float>::infinity(), false, 0.6f},
                          Case{-1000.0f, false, 0.4f}, Case{1000.0f, true, 0.6f}})
    {
        p1.value = 0.5f;
        slider.answer = c.sensitivity;
        slider.adjustNaN = c.adjustNaN;
        Drag(slider, {10, 50}, {{10, 25}});
        EXPECT_TRUE(std::isfinite(p1.value));
        EXPECT_NEAR(p1.value, c.expected, 1e-6f) << c.sensitivity << " " << c.adjustNaN;
    }
}

TEST_F(SliderFixture, DiscreteValuesSnapAndSignal)
{
    auto slider = Make(Settings([](ISliderAttribute&) {}));
    DeclarativeUI::Testing::SignalLog signals;
    signals.Watch(*slider, "DiscreteParameterValueChanged");
    p1.items = {"a", "b", "c", "d"};
    EXPECT_FLOAT_EQ(slider->SetValueNormalized(1, nullptr, false, 0.7f), 2.0f / 3.0f);
    EXPECT_EQ(signals.lines, std::vector<std::string>{"DiscreteParameterValueChanged(2)"});
    p1.items = {"only"};
    EXPECT_FLOAT_EQ(slider->SetValueNormalized(1, nullptr, false, 0.7f), 0.0f);
}

TEST_F(SliderFixture, SnappingToThePrecisionPerParameter)
{
    for (auto* p : {&p1, &generator.Parameter(2)})
        p->mapping = MappingTools::PotardMappingUtils::CreateMappingFromName("linear", 1, 0.0f, 10.0f);
    auto slider =
        Make(Settings([](ISliderAttribute& s) { s.snapToPrecision = ISliderAttribute::SnapMain; }), {1, 2});
    slider->displayRoundingOffset = 0.0f;
    EXPECT_NEAR(slider->SetValueNormalized(1, &p1.mapping, false, 0.1234f), 0.12f, 1e-6f);
    EXPECT_NEAR(slider->SetValueNormalized(2, &p1.mapping, false, 0.1234f), 0.1234f, 1e-6f);
}

TEST_F(SliderFixture, AutomaticResetStepsBackToTheDefault)
{
    p1.value = 1.0f;
    p1.defaultValue = 0.5f;
    auto slider = Make(Settings([](ISliderAttribute& s) { s.automaticResetMs = 100; }));
    Drag(*slider, {10, 50}, {{10, 40}});
    ASSERT_TRUE(slider->GetResetTimer().isTimerRunning());
    std::vector<float> steps;
    for (int tick = 0; tick < 12 && slider->GetResetTimer().isTimerRunning(); ++tick)
    {
        slider->GetResetTimer().timerCallback();
        steps.push_back(p1.value);
    }
    ASSERT_EQ(steps.size(), 10u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], 1.0f - 0.05f * static_cast<float>(i + 1), 1e-6f) << i;
    EXPECT_FALSE(slider->GetResetTimer().isTimerRunning());
}

TEST_F(SliderFixture, WheelDragsStepsAndHandsOn)
{
    p1.value = 0.5f;
    auto slider = Make(Settings([](ISliderAttribute& s) { s.useWheel = true; }));
    DeclarativeUI::Testing::SignalLog signals;
    signals.Watch(*slider, "MouseWheelMove");
    juce::MouseWheelDetails notch{0.0f, 0.5f, false, false, false};
    const auto wheel = [&](juce::MouseWheelDetails w, juce::ModifierKeys mods = {})
    {
        static juce::int64 stamp = 1000;
        ++stamp;
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {10, 50}, mods, 0, 0, 0,
                                 0, 0, slider.get(), slider.get(), juce::Time(stamp), {10, 50},
                                 juce::Time(stamp), 1, false);
        slider->mouseWheelMove(e, w);
    };
    wheel(notch); // anchors only
    wheel(notch);
    EXPECT_NEAR(p1.value, 0.5f + 10 * 0.004f, 1e-5f);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"MouseWheelMove(1)", "MouseWheelMove(1)"}));

    // Stepped wheel on a trackpad: small deltas add up before they act.
    slider->discreteWheel = true;
    slider->discreteWheelStepMapped = 0.25f;
    p1.value = 0.5f;
    juce::MouseWheelDetails smooth{0.0f, 0.03f, false, true, false};
    for (int i = 0; i < 3; ++i)
        wheel(smooth);
    EXPECT_FLOAT_EQ(p1.value, 0.5f);
    wheel(smooth);
    EXPECT_FLOAT_EQ(p1.value, 0.75f);

    // Shift on a vertical slider leaves the wheel to the parent.
    wheel(notch, juce::ModifierKeys(juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ(p1.value, 0.75f);
}

TEST_F(SliderFixture, SlotsChangeTheSettings)
{
    auto slider = Make();
    slider->dragParamId = 1;
    slider->wheelOffset = 3.0f;
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "DisableWheel", 0);
    EXPECT_TRUE(slider->useWheel);
    EXPECT_EQ(slider->dragParamId, ISlider::kNoParam);
    EXPECT_EQ(slider->wheelOffset, 0.0f);
    slider->wheelOffset = 3.0f;
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "DisableWheel", 1);
    EXPECT_FALSE(slider->useWheel);
    EXPECT_EQ(slider->wheelOffset, 0.0f);
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "Reverse", 1);
    EXPECT_TRUE(slider->reverse);
    DeclarativeUI::Testing::CallSlot<void(const std::string&)>(*slider, "SetSliderTooltip",
                                                               std::string("@ Hz"));
    EXPECT_EQ(slider->tooltipTemplate, "@ Hz");
}

TEST_F(SliderFixture, ThePointerGoesWhereTheReleaseSettingSays)
{
    Testing::FakePointerWarp warp;
    struct Case
    {
        ISliderAttribute::DragReleasePos where;
        juce::Point<float> release;
        const char* warpTo;
    };
    for (const Case& c : {Case{ISliderAttribute::ReleaseAtClick, {10, 40}, "warp(10,80)"},
                          Case{ISliderAttribute::ReleaseAtMiddle, {10, 40}, "warp(10,50)"},
                          Case{ISliderAttribute::ReleaseAtValue, {10, 40}, "warp(10,44.480000)"},
                          Case{ISliderAttribute::ReleaseAtValue, {11, 78}, "warp(10,80)"},
                          Case{ISliderAttribute::ReleaseClipToBounds, {10, 40}, "warp(10,40)"}})
    {
        p1.value = 0.4f;
        ISliderAttribute settings;
        settings.dragReleasePos = c.where;
        auto slider = Make(settings);
        warp.Clear();
        Drag(*slider, {10, 80}, {c.release});
        ASSERT_FALSE(warp.Calls().empty());
        EXPECT_EQ(warp.Calls()[warp.Calls().size() - 2], c.warpTo) << c.where;
    }

    // Without a reference height the value position falls back to the press point.
    ISliderAttribute settings;
    settings.dragReleasePos = ISliderAttribute::ReleaseAtValue;
    std::vector<std::uint32_t> ids{1};
    ISlider unloaded("U", settings, &generator, &ids);
    unloaded.setSize(20, 100);
    warp.Clear();
    Drag(unloaded, {10, 80}, {{10, 40}});
    EXPECT_EQ(warp.Calls()[warp.Calls().size() - 2], "warp(10,80)");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
