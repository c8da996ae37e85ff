// Slider features that shape the value: discretisation, magnetism, the custom reset value, the
// parameter sum, mapped sensitivity and the constrainer, the mouse-up and mouse-down parameters;
// the callback timer and mouse listener.

#include "jucecorvanelib/src/Browser/MouseListener.h"
#include "jucecorvanelib/src/Browser/Timer.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithCustomResetValue.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithDiscretization.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithMagnetism.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithMappedSensitivity.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithMouseDownParam.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithNotifyOnMouseUp.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithParamConstrainer.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithParamSum.h"
#include "jucecorvanelib/tests/SliderFeatureTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;
using Testing::Drag;
using Testing::MouseAt;

struct FeatureFixture : Testing::CompositionFixture<Testing::SliderShared>
{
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

using Zone = WithMagnetism::Zone;

bool SameZones(const std::vector<Zone>& zones, const std::vector<std::array<float, 4>>& expected)
{
    if (zones.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < zones.size(); ++i)
    {
        const std::array<float, 4> got{zones[i].dragStart, zones[i].dragEnd, zones[i].valueStart,
                                       zones[i].valueEnd};
        for (std::size_t k = 0; k < 4; ++k)
        {
            if (std::fabs(got[k] - expected[i][k]) > 1e-6f)
                return false;
        }
    }
    return true;
}

TEST_F(FeatureFixture, MagnetZonesFromValuesAndErrors)
{
    auto half = Make<WithMagnetism>(
        R"(<slider param="P1"><magnet-values norm-values="0.5" dead-zone-size="0.1"/></slider>)");
    EXPECT_TRUE(SameZones(half->zones,
                          {{0.0f, 0.5f, 0.0f, 0.5f}, {0.5f, 0.6f, 0.5f, 0.5f}, {0.6f, 1.1f, 0.5f, 1.0f}}));
    EXPECT_TRUE(half->zones[1].skipAtDragStart);
    auto normalised = Make<WithMagnetism>(
        R"(<slider param="P1" normalize-drag="1"><magnet-values norm-values="0.5" dead-zone-size="0.1"/></slider>)");
    EXPECT_NEAR(normalised->zones[2].dragStart, 0.6f / 1.1f, 1e-6f);
    EXPECT_NEAR(normalised->zones[2].dragEnd, 1.0f, 1e-6f);
    auto ends = Make<WithMagnetism>(R"(<slider param="P1"><magnet-values norm-values="0, 1"/></slider>)");
    EXPECT_TRUE(SameZones(ends->zones, {{0.0f, 1.0f, 0.0f, 1.0f}}));
    // A single punctual zone: normalising its drag axis of length 0 changes nothing.
    auto punctual = Make<WithMagnetism>(
        R"(<slider param="P1" normalize-drag="1" value-wrap="1"><zone val="0.3" from="0" to="0"/></slider>)");
    EXPECT_TRUE(SameZones(punctual->zones, {{0.0f, 0.0f, 0.3f, 0.3f}}));
    // Outside every zone the drag position is the value; wrapping an axis of length 0 is skipped.
    EXPECT_FLOAT_EQ(punctual->AdjustDraggedValue(1, 0.3f, 0.2f).value, 0.2f);

    struct Case
    {
        const char* xml;
        const char* message;
    };
    for (
        const Case& c : {
            Case{
                R"(<slider param="P1"><zone val="0.5" size="0.1"/><magnet-values norm-values="0.5"/></slider>)",
                "(F) WithMagnetism: <zone> and <magnet-values> are exclusive."},
            Case{R"(<slider param="P1"/>)", "(F) WithMagnetism: need at least one <zone>."},
            Case{R"(<slider param="P1"><zone val="0.5"/></slider>)",
                 "(F) WithMagnetism: zones with val or mapped-val must have a size or from/to attributes"},
            Case{R"(<slider param="P1"><zone val-from="0.2" val-to="0.4" from="0.3" to="0.3"/></slider>)",
                 "(F) WithMagnetism: punctual zone can't have a val-from and a val-to"},
            Case{R"(<slider param="P1"><zone val="0.5" from="0.4" to="0.3"/></slider>)",
                 "(F) WithMagnetism: zone attribute 'to' must be greater than attribute 'from'."},
            Case{R"(<slider param="P1"><zone val-to="0.4" skip-at-drag-start="1"/></slider>)",
                 "(F) WithMagnetism: skip-at-drag-start is only for zones with a single 'val'."},
            Case{R"(<slider param="P1"><magnet-values/></slider>)",
                 "(F) magnet-values: needs either norm-values or mapped-values attribute."},
        })
        EXPECT_EQ(ErrorOf<WithMagnetism>(c.xml), c.message) << c.xml;
}

TEST_F(FeatureFixture, MagnetDragJumpsASkippingDeadZone)
{
    // Pressed on the magnet at 0.5 and dragged up by 1 pixel a step (0.004): the drag leaves the
    // dead zone at once, re-anchors, and goes on from its end.
    P(1).value = 0.5f;
    auto skipping = Make<WithMagnetism>(
        R"(<slider param="P1" unbounded-drag="0"><magnet-values norm-values="0.5" dead-zone-size="0.1"/></slider>)");
    skipping->mouseDown(MouseAt(*skipping, 10, 50, {10, 50}));
    std::vector<float> values;
    for (int y : {49, 48, 47})
    {
        skipping->mouseDrag(MouseAt(*skipping, 10, static_cast<float>(y), {10, 50}, {}, true));
        values.push_back(P(1).value);
    }
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.504f, 1e-5f);
    EXPECT_NEAR(values[1], 0.508f, 1e-5f);
    EXPECT_NEAR(values[2], 0.512f, 1e-5f);

    // A magnet that does not skip starts from the middle of its dead zone and holds.
    P(2).value = 0.5f;
    auto holding = Make<WithMagnetism>(R"(<slider param="P2" unbounded-drag="0">
        <zone val-to="0.5"/><zone val="0.5" size="0.1"/><zone val-to="1"/></slider>)");
    Drag(*holding, {10, 50}, {{10, 45}});
    EXPECT_FLOAT_EQ(P(2).value, 0.5f);
    Drag(*holding, {10, 50}, {{10, 30}});
    EXPECT_NEAR(P(2).value, 0.53f, 1e-5f);

    // Wrapping past the last zone continues from the first.
    auto wrapping = Make<WithMagnetism>(
        R"(<slider param="P2" value-wrap="1"><magnet-values norm-values="0.5" dead-zone-size="0.1"/></slider>)");
    EXPECT_NEAR(wrapping->AdjustDraggedValue(2, 0.9f, 0.3f).value, 0.2f, 1e-5f);
}

TEST_F(FeatureFixture, MagnetWheelStepsBetweenZones)
{
    const auto wheel = [](auto& slider, float delta)
    {
        const juce::MouseWheelDetails details{0.0f, delta, false, false, false};
        std::uint32_t id = 1;
        return slider.WithMagnetism::HandleMouseWheel(MouseAt(slider, 10, 50, {10, 50}, {}), details, &id);
    };
    P(1).value = 0.4f;
    auto slider = Make<WithMagnetism>(R"(<slider param="P1"><zone val-to="0.4" to="0.4"/>
        <zone val="0.6" size="0.1"/></slider>)");
    EXPECT_TRUE(wheel(*slider, 0.1f));
    EXPECT_FLOAT_EQ(P(1).value, 0.6f);
    EXPECT_TRUE(wheel(*slider, 0.1f)); // nothing above: consumed
    EXPECT_FLOAT_EQ(P(1).value, 0.6f);
    P(1).value = 0.2f;
    EXPECT_FALSE(wheel(*slider, 0.1f)); // inside a range: the slider's own wheel

    P(1).value = 0.0f;
    auto steps =
        Make<WithMagnetism>(R"(<slider param="P1"><zone val="0" size="0.1"/><zone val="0.5" size="0.1"/>
        <zone val="1" size="0.1"/></slider>)");
    std::vector<float> seen;
    for (float delta : {0.1f, 0.1f, -0.1f, -0.1f})
    {
        wheel(*steps, delta);
        seen.push_back(P(1).value);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
}

TEST_F(FeatureFixture, MagnetZoneTooltipTemplates)
{
    P(1).mapping.minimum = -10.0f;
    P(1).mapping.maximum = 10.0f;
    auto slider = Make<WithMagnetism>(R"(<slider param="P1">
        <zone val-to="0.5" tooltip="{mval:1} dB"/><zone val="0.5" size="0.1" tooltip="centre {nval}"/>
        <zone val-to="0.8" tooltip="{zval*100:0} %"/><zone val-to="1" tooltip="{gain}"/></slider>)");
    EXPECT_FALSE(slider->sliderTooltip);
    EXPECT_EQ(slider->ValueToText(0.25f), "-5.0 dB");
    EXPECT_EQ(slider->ValueToText(0.5f), "centre 0.500");
    EXPECT_EQ(slider->ValueToText(0.65f), "50 %");
    // An unknown name is logged and the parameter's own text stands.
    EXPECT_EQ(slider->ValueToText(0.9f), "90");
}

TEST_F(FeatureFixture, MappedSensitivityAndConstrainer)
{
    const auto sensitivity = [](auto& slider, float value, juce::ModifierKeys mods = {})
    {
        slider.ControllerOf(1).SetValue(false, value);
        return slider.WithMappedSensitivity::GetDragSensitivity(MouseAt(slider, 10, 50, {10, 50}, mods), 1,
                                                                value);
    };
    auto plain = Make<WithMappedSensitivity>(R"(<slider param="P1"/>)");
    EXPECT_FLOAT_EQ(sensitivity(*plain, 0.3f), 0.004f);
    EXPECT_FLOAT_EQ(sensitivity(*plain, 0.3f, juce::ModifierKeys(juce::ModifierKeys::ctrlModifier)),
                    0.00025f);
    auto mapped =
        Make<WithMappedSensitivity>(R"(<slider param="P1" min-sensitivity="0.001" max-sensitivity="0.01"/>)");
    EXPECT_FLOAT_EQ(sensitivity(*mapped, 0.0f), 0.001f);
    EXPECT_FLOAT_EQ(sensitivity(*mapped, 1.0f), 0.01f);
    EXPECT_FLOAT_EQ(sensitivity(*mapped, 0.5f), 0.0055f);
    auto bipolar = Make<WithMappedSensitivity>(
        R"(<slider param="P1" min-sensitivity="0.001" max-sensitivity="0.01" bipolar-sensitivity="1"/>)");
    EXPECT_FLOAT_EQ(sensitivity(*bipolar, 0.5f), 0.001f);
    EXPECT_FLOAT_EQ(sensitivity(*bipolar, 0.0f), 0.01f);
    EXPECT_FLOAT_EQ(sensitivity(*bipolar, 1.0f), 0.01f);
    // A default at an end: that side has no distance, never a division by zero.
    P(1).defaultValue = 1.0f;
    EXPECT_FLOAT_EQ(sensitivity(*bipolar, 1.0f), 0.001f);
    EXPECT_EQ(ErrorOf<WithMappedSensitivity>(R"(<slider param="P1" min-sensitivity="0"/>)"),
              "(F) WithMappedSensitivity: Invalid min sensitivity");
    EXPECT_EQ(ErrorOf<WithMappedSensitivity>(R"(<slider param="P1" max-sensitivity="-1"/>)"),
              "(F) WithMappedSensitivity: Invalid max sensitivity");

    P(1).value = 0.5f;
    P(2).value = 0.7f;
    P(3).value = 0.0f;
    auto constrained = Make<WithParamConstrainer>(R"(<slider unbounded-drag="0" constrain-upper-margin="0.05">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="constrain-upper"/>
        <multiple_params param="P3" title="constrain-lower"/></slider>)");
    constrained->ControllerOf(2).SetValue(true, 0.7f);
    Drag(*constrained, {10, 90}, {{10, 10}});
    EXPECT_NEAR(P(1).value, 0.65f, 1e-6f);
    constrained->ControllerOf(3).SetValue(true, 0.8f);
    Drag(*constrained, {10, 50}, {{10, 40}});
    EXPECT_NEAR(P(1).value, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(constrained->WithParamConstrainer::AdjustDraggedValue(2, 0.7f, 0.2f).value, -1.0f);
    EXPECT_EQ(ErrorOf<WithParamConstrainer>(R"(<slider param="P1"/>)"),
              "(F) WithParamConstrainer requires at least a multiple-param with title \"constrain-upper\" or "
              "\"constrain-lower\"");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
