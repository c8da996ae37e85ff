// Slider features that show more than the value: hiding at the default and colouring by value,
// the highlighted region, the feedback display and its history, the modulation display with its
// amount drag, and the random fader's generated value.

#include "jucecorvanelib/src/widgets/TooltipRecord.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFaderRandomAndTooltip.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithFeedback.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithHideOnDefaultValue.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithHighlightedRegion.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithModulationDisplay.h"
#include "jucecorvanelib/src/widgets/sliders/features/WithVaryingColor.h"
#include "jucecorvanelib/tests/SliderFeatureTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::Parse;
using DeclarativeUI::Testing::SignalLog;
using Testing::Drag;
using Testing::MouseAt;

const juce::ModifierKeys kShift(juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier);

struct DisplayFixture : Testing::CompositionFixture<Testing::FeatureShared>
{
    Testing::SliderParameter& P(std::uint32_t id) { return shared.data.Parameter(id); }
    std::pair<float, float> Region(std::uint32_t id)
    {
        float pair[2];
        std::memcpy(pair, shared.data.bytes.at(id).data(), sizeof(pair));
        return {pair[0], pair[1]};
    }
};

TEST_F(DisplayFixture, HidingAtTheDefaultValue)
{
    P(1).defaultValue = 0.0f;
    P(1).value = 0.0f;
    auto slider = Make<WithHideOnDefaultValue>(R"(<slider param="P1" hide-component-mode="1"/>)");
    EXPECT_FLOAT_EQ(slider->getAlpha(), 0.0f);
    slider->ControllerOf(1).SetValue(true, 0.3f);
    EXPECT_FLOAT_EQ(slider->getAlpha(), 1.0f);
    slider->ControllerOf(1).SetValue(true, 0.0f);
    EXPECT_FLOAT_EQ(slider->getAlpha(), 0.0f);

    // Reversed: the default 0.25 is met at the raw value 0.75.
    P(2).defaultValue = 0.25f;
    P(2).value = 0.25f;
    auto reversed =
        Make<WithHideOnDefaultValue>(R"(<slider param="P2" reverse="1" hide-component-mode="1"/>)");
    EXPECT_FLOAT_EQ(reversed->getAlpha(), 1.0f);
    reversed->ControllerOf(2).SetValue(true, 0.75f);
    EXPECT_FLOAT_EQ(reversed->getAlpha(), 0.0f);
}

TEST_F(DisplayFixture, VaryingColourByValue)
{
    auto colours = Make<WithVaryingColor>(
        R"(<slider param="P1" neutral-color="#FF808080" positive-color="#FF00FF00" negative-color="#FFFF0000"/>)");
    EXPECT_EQ(colours->ColourFor(0.5f, {}).getARGB(), 0xFF808080u);
    EXPECT_EQ(colours->ColourFor(0.75f, {}).getARGB(), 0xFF40BF40u);
    EXPECT_EQ(colours->ColourFor(0.0f, {}).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(colours->ColourFor(1.0f, {}).getARGB(), 0xFF00FF00u);

    // Alpha mode keeps the background's colour and sets its alpha from the distance to the origin.
    P(1).value = 0.5f;
    auto alpha = Make<WithVaryingColor>(R"(<slider param="P1"/>)");
    alpha->GetBackground().SetColour(juce::Colour(0xFF336699u));
    alpha->ControllerOf(1).SetValue(true, 0.5f);
    EXPECT_EQ(alpha->GetBackground().GetColour().getARGB(), 0x80336699u);
    for (float v : {0.0f, 1.0f})
    {
        alpha->ControllerOf(1).SetValue(true, v);
        EXPECT_EQ(alpha->GetBackground().GetColour().getAlpha(), 255) << v;
    }
    // A spread of 0 (min = max = origin) gives no NaN: the min alpha.
    auto flat = Make<WithVaryingColor>(R"(<slider param="P1" min-alpha="0.5" max-alpha="0.5"/>)");
    EXPECT_EQ(flat->ColourFor(0.5f, juce::Colour(0xFF000000u)).getAlpha(), 128);

    EXPECT_EQ(ErrorOf<WithVaryingColor>(R"(<slider param="P1" min-alpha="1.2"/>)"),
              "(F) WithVaryingColor: Invalid min alpha");
    EXPECT_EQ(ErrorOf<WithVaryingColor>(R"(<slider param="P1" min-alpha="0.5" max-alpha="0.4"/>)"),
              "(F) WithVaryingColor: Invalid max alpha");
    EXPECT_EQ(ErrorOf<WithVaryingColor>(R"(<slider param="P1" alpha-origin="2"/>)"),
              "(F) WithVaryingColor: Invalid alpha origin");
}

const char* kHighlight = R"(<slider unbounded-drag="0">
    <multiple_params param="P1" title="main"/><multiple_params param="P2" title="highlighted-region"/>
    <multiple_params param="P3" title="highlight-edit"/></slider>)";

TEST_F(DisplayFixture, HighlightCreatedEditedAndRemoved)
{
    // A double-click replaces an existing region; it creates none (see Highlight for that).
    shared.data.SetData<float>(2, {0.1f, 0.2f});
    P(3).value = 1.0f;
    P(1).value = 0.5f;
    auto slider = Make<WithHighlightedRegion>(kHighlight);
    SignalLog signals;
    signals.Watch(*slider, "HasHighlight");
    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.5f, 0.75f}));
    EXPECT_EQ(signals.lines, std::vector<std::string>{"HasHighlight(1)"});
    P(1).value = 0.8f;
    slider->mouseDoubleClick(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.95f, 1.0f}));

    // A plain drag moves the end; down onto the start it pushes the start, 0.05 apart.
    shared.data.SetData<float>(2, {0.3f, 0.5f});
    Drag(*slider, {10, 50}, {{10, 70}});
    EXPECT_NEAR(Region(2).second, 0.42f, 1e-5f);
    EXPECT_FLOAT_EQ(Region(2).first, 0.3f);
    Drag(*slider, {10, 50}, {{10, 99}});
    EXPECT_NEAR(Region(2).first, Region(2).second - 0.05f, 1e-5f);
    Drag(*slider, {10, 0}, {{10, 200}});
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.0f, 0.05f}));
    // Shift moves the start.
    shared.data.SetData<float>(2, {0.3f, 0.5f});
    Drag(*slider, {10, 50}, {{10, 40}}, kShift);
    EXPECT_NEAR(Region(2).first, 0.34f, 1e-5f);
    EXPECT_FLOAT_EQ(Region(2).second, 0.5f);

    signals.lines.clear();
    CallSlot<void()>(*slider, "RemoveHighlight");
    EXPECT_EQ(Region(2), (std::pair<float, float>{-1.0f, -1.0f}));
    EXPECT_EQ(signals.lines, std::vector<std::string>{"HasHighlight(0)"});
    P(1).value = 0.8f;
    slider->Highlight();
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.8f, 1.0f}));
    CallSlot<void()>(*slider, "RemoveHighlight");
    P(1).value = 0.97f;
    slider->Highlight();
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.95f, 1.0f}));

    // Without "highlight-edit" the region cannot be edited by mouse.
    auto shownOnly = Make<WithHighlightedRegion>(R"(<slider unbounded-drag="0">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="highlighted-region"/></slider>)");
    P(1).value = 0.2f;
    shownOnly->mouseDoubleClick(MouseAt(*shownOnly, 10, 50, {10, 50}));
    EXPECT_EQ(Region(2), (std::pair<float, float>{0.95f, 1.0f}));

    shared.data.SetData<float>(4, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(
        ErrorOf<WithHighlightedRegion>(R"(<slider>
        <multiple_params param="P1" title="main"/><multiple_params param="P4" title="highlighted-region"/></slider>)"),
        "WithHighlightedRegion: highlighted-region parameter must be a data of size 8. (min value & max "
        "value)F");
    EXPECT_EQ(ErrorOf<WithHighlightedRegion>(R"(<slider param="P1"/>)"),
              "WithHighlightedRegion: Can't find highlighted-region parameter for component F");
}

TEST_F(DisplayFixture, FeedbackHistoryAndErrors)
{
    shared.data.SetData<std::uint8_t>(5, std::vector<std::uint8_t>(8, 0));
    struct Case
    {
        const char* xml;
        const char* message;
    };
    for (const Case& c : {
             Case{R"(<slider param="P1" feedback-data-type="double"/>)",
                  "F: feedback-data-type unknown: double"},
             Case{R"(<slider param="P1" feedback-data-size="6"/>)",
                  "F: feedback-data-size must be a multiple of 4 for float data-type. Got 6 bytes."},
             Case{R"(<slider feedback-data-type="byte" feedback-data-offset="4" feedback-data-size="8">
                     <multiple_params param="P1" title="main"/><multiple_params param="P5" title="feedback"/></slider>)",
                  "F: bad data size. Param has size 8, feedback-data-offset is 4, feedback-data-size is "
                  "8(total: 12)."},
         })
        EXPECT_EQ(ErrorOf<WithFeedback>(c.xml), c.message) << c.xml;

    // Without sizes a byte parameter of 8 bytes gives 8 samples an update and a history of 8.
    auto bytes = Make<WithFeedback>(R"(<slider feedback-data-type="byte">
        <multiple_params param="P1" title="main"/><multiple_params param="P5" title="feedback"/></slider>)");
    EXPECT_EQ(bytes->historySize, 8u);
    EXPECT_EQ(bytes->dataSize, 8u);
    shared.data.SetData<std::uint8_t>(5, {0, 51, 255, 102, 0, 0, 0, 0});
    EXPECT_NEAR(bytes->stats.max, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bytes->stats.min, 0.0f);
    EXPECT_EQ(bytes->history.size(), 8u);

    // A plain parameter's history: 0.05, 0.9, 0.3, oldest first.
    auto plain = Make<WithFeedback>(R"(<slider feedback-history-size="3">
        <multiple_params param="P1" title="main"/><multiple_params param="P6" title="feedback"/></slider>)");
    for (float v : {0.05f, 0.9f, 0.3f})
        plain->ControllerOf(6).SetValue(true, v);
    EXPECT_FLOAT_EQ(plain->stats.min, 0.05f);
    EXPECT_FLOAT_EQ(plain->stats.minPos, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(plain->stats.max, 0.9f);
    EXPECT_NEAR(plain->stats.mean, (0.05f + 0.9f + 0.3f) / 3.0f, 1e-6f);
    CallSlot<void(int)>(*plain, "ShowHideFeedback", 0);
    EXPECT_TRUE(plain->history.empty());
    EXPECT_FLOAT_EQ(plain->stats.mean, -1.0f);
    CallSlot<void(int)>(*plain, "ShowHideFeedback", 1);
    EXPECT_TRUE(plain->assigned);

    // An "assigned" parameter switches the display and, when asked, the slider.
    auto assigned = Make<WithFeedback>(R"(<slider hide-slider-if-not-assigned="1">
        <multiple_params param="P1" title="main"/><multiple_params param="P6" title="feedback"/>
        <multiple_params param="P7" title="assigned"/></slider>)");
    assigned->setVisible(true);
    assigned->ControllerOf(7).SetValue(true, 0.0f);
    EXPECT_FALSE(assigned->assigned);
    EXPECT_FALSE(assigned->isVisible());
    assigned->ControllerOf(7).SetValue(true, 1.0f);
    EXPECT_TRUE(assigned->isVisible());
}

const char* kModulation = R"(<slider unbounded-drag="0">
    <multiple_params param="P1" title="main"/><multiple_params param="P2" title="mod-amount"/></slider>)";

TEST_F(DisplayFixture, ModulationAmountDragStops)
{
    P(1).value = 0.5f;
    P(2).value = 0.6f;
    auto slider = Make<WithModulationDisplay>(kModulation);
    struct Case
    {
        float delta, value;
        bool reanchor;
    };
    for (const Case& c : {Case{-0.15f, 0.5f, false}, Case{-0.18f, 0.495f, false}, Case{-0.2f, 0.475f, true}})
    {
        const auto answer = slider->WithModulationDisplay::AdjustDraggedValue(2, 0.6f, c.delta);
        EXPECT_NEAR(answer.value, c.value, 1e-6f) << c.delta;
        EXPECT_EQ(answer.reanchor, c.reanchor) << c.delta;
    }
    // No dead zone: no stops; not the amount: no opinion.
    slider->deadZone = 0.0f;
    EXPECT_FLOAT_EQ(slider->WithModulationDisplay::AdjustDraggedValue(2, 0.6f, -0.15f).value, -1.0f);
    EXPECT_FLOAT_EQ(slider->WithModulationDisplay::AdjustDraggedValue(1, 0.6f, -0.15f).value, -1.0f);
    EXPECT_EQ(ErrorOf<WithModulationDisplay>(R"(<slider param="P1"/>)"),
              "(F) : WithModulationDisplay requires a multiple-param with title \"mod-amount\" ");
}

TEST_F(DisplayFixture, ModulationShownRedirectsGesturesAndSignals)
{
    P(1).value = 0.5f;
    P(2).value = 0.5f;
    auto slider = Make<WithModulationDisplay>(kModulation);
    SignalLog signals;
    signals.Watch(*slider, "HasModulation");
    // Hidden: a drag moves the value.
    Drag(*slider, {10, 50}, {{10, 45}});
    EXPECT_NEAR(P(1).value, 0.52f, 1e-5f);
    EXPECT_FLOAT_EQ(P(2).value, 0.5f);
    ModulationManagerDest& dest = *slider;
    dest.SetModulationEditable(true);
    EXPECT_EQ(slider->viewDisplayState, 2);
    EXPECT_EQ(dest.GetAmountParamSlot(), 1);
    EXPECT_EQ(dest.GetActivatedParamSlot(), -1);
    EXPECT_FLOAT_EQ(dest.GetNeutralAmount(), 0.5f);
    // Shown: a plain drag edits the amount at 1/375 per pixel, shift edits the value.
    Drag(*slider, {10, 50}, {{10, 20}});
    EXPECT_NEAR(P(2).value, 0.58f, 1e-5f);
    EXPECT_NEAR(P(1).value, 0.52f, 1e-5f);
    Drag(*slider, {10, 50}, {{10, 45}}, kShift);
    EXPECT_NEAR(P(1).value, 0.54f, 1e-5f);
    slider->ControllerOf(2).SetValue(true, 0.5f);
    EXPECT_EQ(signals.lines,
              (std::vector<std::string>{"HasModulation(0)", "HasModulation(1)", "HasModulation(0)"}));

    // The amount's tooltip, its sign inverted with "mod-reverse".
    std::vector<TooltipRecord> records;
    slider->WithModulationDisplay::FillTooltipInfo(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].paramId, 2);
    EXPECT_EQ(records[0].text, "50");
    EXPECT_EQ(records[0].colour, 0xFFE88723u);
    slider->modReverse = true;
    records.clear();
    slider->WithModulationDisplay::FillTooltipInfo(records);
    EXPECT_EQ(records[0].text, "-50");

    CallSlot<void(const std::string&)>(*slider, "SetModColor", std::string("FF00FF00"));
    EXPECT_EQ(slider->modColour.getARGB(), 0xFF00FF00u);
    CallSlot<void(int)>(*slider, "ShowHideModulation", 0);
    EXPECT_FALSE(slider->shown);

    auto always = Make<WithModulationDisplay>(R"(<slider mod-assign-always-on="1">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="mod-amount"/></slider>)");
    EXPECT_TRUE(always->shown);
    always->SetModulationShown(false);
    EXPECT_TRUE(always->shown);
}

TEST_F(DisplayFixture, FeedbackWindowFollowsTheDestinationIndexSafely)
{
    // Four float samples; the destination index moves the window past the data: the read takes
    // the whole value instead of reading beyond it.
    shared.data.SetData<float>(8, {0.1f, 0.2f, 0.3f, 0.4f});
    auto slider = Make<WithModulationDisplay>(R"(<slider feedback-data-size="4" feedback-history-size="4"
        use-dest-index-as-feedback-offset="1">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="mod-amount"/>
        <multiple_params param="P8" title="feedback"/></slider>)");
    slider->SetModulationDestIndex(2);
    EXPECT_EQ(slider->effectiveDataOffset, 8u);
    EXPECT_EQ(slider->destIndex, 2);
    shared.data.SetData<float>(8, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(slider->history, std::vector<float>{0.3f});
    slider->SetModulationDestIndex(7);
    shared.data.SetData<float>(8, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(slider->history, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(DisplayFixture, RandomFaderGeneratedValueAndTooltip)
{
    const char* xml = R"(<slider fader-size="10" rand-color="#40FFFFFF" unbounded-drag="0">
        <multiple_params param="P1" title="main"/><multiple_params param="P2" title="rand-amount"/>
        <multiple_params param="P3" title="deviation"/><multiple_params param="P4" title="rand-lock"/></slider>)";
    P(1).value = 0.5f;
    auto slider = Make<WithFaderRandomAndTooltip>(xml);
    slider->ControllerOf(2).SetValue(true, 0.2f);
    slider->ControllerOf(3).SetValue(true, 1.0f);
    EXPECT_FLOAT_EQ(slider->deviation, 1.0f);
    EXPECT_NEAR(slider->GeneratedPosition(), 0.7f, 1e-6f);
    std::uint32_t id = 1;
    slider->WithFaderRandomAndTooltip::HandleMouseEvent(ISlider::kMouseMove, MouseAt(*slider, 5, 5, {5, 5}),
                                                        &id);
    EXPECT_EQ(slider->tooltipTemplate, "Generated: 0.7 / Initial: @");
    // Touching the fader clears the deviation.
    slider->mouseDown(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_FLOAT_EQ(P(3).value, 0.5f);
    EXPECT_FLOAT_EQ(slider->deviation, 0.0f);
    slider->mouseUp(MouseAt(*slider, 10, 50, {10, 50}));
    EXPECT_EQ(slider->tooltipTemplate, "");

    // Discrete main parameter of 5 values; octave steps truncate towards zero.
    P(5).items = {"a", "b", "c", "d", "e"};
    P(5).value = 0.0f;
    auto octave = Make<WithFaderRandomAndTooltip>(R"(<slider fader-size="10" is-octave="1">
        <multiple_params param="P5" title="main"/><multiple_params param="P2" title="rand-amount"/>
        <multiple_params param="P3" title="deviation"/></slider>)");
    octave->ControllerOf(2).SetValue(true, 0.1f);
    octave->ControllerOf(3).SetValue(true, 1.0f);
    std::uint32_t main = 5;
    octave->WithFaderRandomAndTooltip::HandleMouseEvent(ISlider::kMouseMove, MouseAt(*octave, 5, 5, {5, 5}),
                                                        &main);
    EXPECT_EQ(octave->tooltipTemplate, "Generated: -1 / Initial: @");
    EXPECT_FLOAT_EQ(octave->GeneratedPosition(), 0.25f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
