// Slider features that shape the value: discretisation, the custom reset value, the parameter
// sum, the mouse-up and mouse-down parameters; the callback timer and mouse listener.

#include "jucecorvanelib/src/Browser/MouseListener.h"
#include "jucecorvanelib/src/Browser/Timer.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithCustomResetValue.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithDiscretization.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithMouseDownParam.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithParamSum.h"
#include "jucecorvanelib/tests/SliderFeatureTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;
using Testing::Drag;
using Testing::MouseAt;

struct FeatureFixture : ::testing::Test
{
    template <class... Mixins>
    std::unique_ptr<Testing::FeatureSlider<ISlider, Mixins...>> Make(const std::string& xml)
    {
        const auto document = Parse(xml);
        return Testing::Compose<Testing::FeatureSlider<ISlider, Mixins...>>(*document->root, shared, 20, 100);
    }
    template <class... Mixins> std::string ErrorOf(const std::string& xml)
    {
        try
        {
            Make<Mixins...>(xml);
        }
        catch (const std::exception& error)
        {
            return MessageOf(error);
        }
        return "no error";
    }
    Testing::SliderParameter& P(std::uint32_t id) { return shared.parameters.Parameter(id); }
    // Drags a 100 pixel high slider upwards pixel by pixel, collecting the distinct values.
    template <class Slider> std::set<float> DragCollect(Slider& slider, int pixels, std::uint32_t id = 1)
    {
        std::set<float> values;
        slider.mouseDown(MouseAt(slider, 10, 99, {10, 99}));
        for (int i = 1; i <= pixels; ++i)
        {
            slider.mouseDrag(MouseAt(slider, 10, 99.0f - static_cast<float>(i), {10, 99}, {}, true));
            values.insert(P(id).value);
        }
        slider.mouseUp(MouseAt(slider, 10, 99.0f - static_cast<float>(pixels), {10, 99}, {}, true));
        return values;
    }

    Testing::SliderShared shared;
};

TEST(CallbackAdapters, TimerAndListenerCallOnlyTheFunctionsSet)
{
    Timer timer;
    timer.timerCallback(); // no function: no effect
    int ticks = 0;
    timer.callback = [&] { ++ticks; };
    timer.timerCallback();
    timer.timerCallback();
    EXPECT_EQ(ticks, 2);

    juce::Component component;
    component.setSize(10, 10);
    MouseListener listener;
    std::vector<std::string> seen;
    listener.onMouseDown = [&](const juce::MouseEvent&) { seen.push_back("down"); };
    const auto e = MouseAt(component, 1, 1, {1, 1});
    listener.mouseEnter(e);
    listener.mouseExit(e);
    listener.mouseDown(e);
    listener.mouseDrag(e);
    listener.mouseUp(e);
    listener.mouseDoubleClick(e);
    EXPECT_EQ(seen, std::vector<std::string>{"down"});
    listener.onMouseExit = [&](const juce::MouseEvent&) { seen.push_back("exit"); };
    listener.onMouseDoubleClick = [&](const juce::MouseEvent&) { seen.push_back("double"); };
    listener.mouseExit(e);
    listener.mouseDoubleClick(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "exit", "double"}));
}

TEST_F(FeatureFixture, DiscretizationSnapsToStepsInParameterUnits)
{
    P(1).value = 0.0f;
    auto five = Make<WithDiscretization>(R"(<slider param="P1" steps="5" unbounded-drag="0"/>)");
    EXPECT_EQ(DragCollect(*five, 260), (std::set<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    // Steps counted from the value 0 on a range 0.3..1.3: 0.3 is never reached, 1.5 is clamped.
    P(2).value = 0.0f;
    P(2).mapping.minimum = 0.3f;
    P(2).mapping.maximum = 1.3f;
    auto three = Make<WithDiscretization>(R"(<slider param="P2" steps="3" unbounded-drag="0"/>)");
    std::set<int> mapped;
    for (float v : DragCollect(*three, 260, 2))
        mapped.insert(static_cast<int>(std::lround(ISlider::MapValue(P(2).mapping, v) * 100.0f)));
    EXPECT_EQ(mapped, (std::set<int>{50, 100, 130}));

    // Only while shift is held; a zero delta keeps the start; the slot switches it off.
    auto onShift =
        Make<WithDiscretization>(R"(<slider param="P1" steps="5" apply-discretization-only-on="shift"/>)");
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_FLOAT_EQ(onShift->AdjustDraggedValue(1, 0.1f, 0.02f).value, 0.12f);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    EXPECT_FLOAT_EQ(onShift->AdjustDraggedValue(1, 0.1f, 0.1f).value, 0.25f);
    EXPECT_TRUE(onShift->AdjustDraggedValue(1, 0.1f, 0.1f).reanchor);
    EXPECT_FALSE(onShift->AdjustDraggedValue(1, 0.24f, 0.02f).reanchor);
    const auto still = onShift->AdjustDraggedValue(1, 0.33f, 0.0f);
    EXPECT_FLOAT_EQ(still.value, 0.33f);
    EXPECT_FALSE(still.reanchor);
    DeclarativeUI::Testing::CallSlot<void(int)>(*onShift, "SetNbDiscretizationSteps", 1);
    EXPECT_FLOAT_EQ(onShift->AdjustDraggedValue(1, 0.1f, 0.1f).value, 0.2f);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
}

TEST_F(FeatureFixture, CustomResetValueOnDoubleClick)
{
    P(1).value = 0.9f;
    auto slider = Make<WithCustomResetValue>(R"(<slider param="P1" custom-reset-value="0.2"/>)");
    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(P(1).value, 0.2f);

    // Ctrl keeps the slider's own double-click; the slot restores the parameter's default.
    P(1).value = 0.9f;
    slider->mouseDoubleClick(
        MouseAt(*slider, 10, 50, {10, 50}, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier)));
    EXPECT_FLOAT_EQ(P(1).value, 0.9f);
    std::uint32_t id = 1;
    const auto doubleClick = MouseAt(*slider, 10, 50, {10, 50});
    EXPECT_TRUE(slider->WithCustomResetValue::HandleMouseEvent(ISlider::kMouseDoubleClick, doubleClick, &id));
    DeclarativeUI::Testing::CallSlot<void(int)>(*slider, "UseCustomReset", 0);
    EXPECT_FALSE(
        slider->WithCustomResetValue::HandleMouseEvent(ISlider::kMouseDoubleClick, doubleClick, &id));
}

TEST_F(FeatureFixture, ParameterSumKeepsResultEqualToBasePlusOffset)
{
    const char* bipolar = R"(<slider>
        <multiple_params param="P1" title="sum-result"/><multiple_params param="P2" title="sum-base"/>
        <multiple_params param="P3" title="sum-offset"/></slider>)";
    P(1).value = 0.0f;
    P(2).value = 0.3f;
    P(3).value = 0.5f;
    auto slider = Make<WithParamSum>(bipolar);
    slider->ControllerOf(3).SetValue(true, 0.75f);
    EXPECT_NEAR(P(1).value, 0.8f, 1e-6f);
    const int resultWrites = P(1).sets;
    slider->ControllerOf(1).SetValue(true, 0.9f);
    EXPECT_NEAR(P(3).value, 0.8f, 1e-6f);
    EXPECT_EQ(P(1).sets, resultWrites + 1); // the offset's echo writes nothing back
    // A sum beyond 1 is written as 1 and the offset is left alone.
    slider->ControllerOf(3).SetValue(true, 1.0f);
    EXPECT_FLOAT_EQ(P(1).value, 1.0f);
    EXPECT_FLOAT_EQ(P(3).value, 1.0f);

    // Without "sum-result" the first bound parameter takes the sum; the negative type reads and
    // writes one convention (position 1 is no offset).
    P(4).value = 0.0f;
    auto negative = Make<WithParamSum>(R"(<slider sum-offset-type="negative">
        <multiple_params param="P4" title="out"/><multiple_params param="P2" title="sum-base"/>
        <multiple_params param="P5" title="sum-offset"/></slider>)");
    P(2).value = 0.6f;
    negative->ControllerOf(5).SetValue(true, 0.75f);
    EXPECT_NEAR(P(4).value, 0.35f, 1e-6f);
    negative->ControllerOf(4).SetValue(true, 0.5f);
    EXPECT_NEAR(P(5).value, 0.9f, 1e-6f);

    EXPECT_EQ(ErrorOf<WithParamSum>(R"(<slider><multiple_params param="P2" title="sum-base"/></slider>)"),
              "(F) WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\"");
    EXPECT_EQ(ErrorOf<WithParamSum>(R"(<slider sum-offset-type="both">
        <multiple_params param="P2" title="sum-base"/><multiple_params param="P3" title="sum-offset"/></slider>)"),
              "(F) WithParamSum invalid offset type both");
}

TEST_F(FeatureFixture, MouseUpAndMouseDownParameters)
{
    P(1).value = 0.2f;
    P(2).value = 0.0f;
    auto notifier = Make<WithNotifyOnMouseUp>(R"(<slider unbounded-drag="0">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="secondary"/></slider>)");
    Drag(*notifier, {10, 80}, {{10, 70}, {10, 60}, {10, 50}});
    EXPECT_NEAR(P(1).value, 0.32f, 1e-5f);
    EXPECT_EQ(P(2).sets, 1);
    EXPECT_FLOAT_EQ(P(2).value, P(1).value);
    P(1).defaultValue = 0.4f;
    notifier->mouseDoubleClick(MouseAt(*notifier, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(P(2).value, 0.4f);
    EXPECT_FLOAT_EQ(P(1).value, 0.4f);
    EXPECT_EQ(ErrorOf<WithNotifyOnMouseUp>(R"(<slider param="P1"/>)"),
              "(F) WithNotifyOnMouseUp requires a multiple-param with title \"secondary\" ");

    // The parameter at list index 1 is driven even when the title sits at index 0.
    P(3).value = 0.0f;
    auto down = Make<WithMouseDownParam>(R"(<slider unbounded-drag="0">
        <multiple_params param="P4" title="mouse-down-param"/><multiple_params param="P3" title="x"/></slider>)");
    down->mouseDown(MouseAt(*down, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(P(3).value, 1.0f);
    down->mouseDrag(MouseAt(*down, 10, 40, {10, 50}, {}, true));
    down->mouseDoubleClick(MouseAt(*down, 10, 40, {10, 50}));
    EXPECT_FLOAT_EQ(P(3).value, 1.0f);
    down->mouseUp(MouseAt(*down, 10, 40, {10, 50}, {}, true));
    EXPECT_FLOAT_EQ(P(3).value, 0.0f);

    auto single = Make<WithMouseDownParam>(
        R"(<slider unbounded-drag="0"><multiple_params param="P6" title="mouse-down-param"/></slider>)");
    Drag(*single, {10, 50}, {});
    EXPECT_EQ(P(6).sets, 0);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
