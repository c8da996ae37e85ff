// The small widgets made through the component factory: the parameter label's whole numbers, the
// spinner's turn, the lamp's light, the clock's history, the copy icon's colours, statuses and
// tooltips, the custom shape's outline and errors, and the cloning of a component tree.

#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentMouseGroup.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"
#include "jucecorvanelib/src/graphics/FilledDrawable.h"
#include "jucecorvanelib/src/widgets/ComponentTreeCloner.h"
#include "jucecorvanelib/src/widgets/CopyIcon.h"
#include "jucecorvanelib/src/widgets/CustomShapedComponent.h"
#include "jucecorvanelib/src/widgets/Led.h"
#include "jucecorvanelib/src/widgets/LiveClock.h"
#include "jucecorvanelib/src/widgets/ParamLabel.h"
#include "jucecorvanelib/src/widgets/ProgressBar.h"
#include "jucecorvanelib/src/widgets/Spinner.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using Testing::WidgetBuild;

constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

TEST(ParamLabel, ShowsTheTruncatedValueInItsRangeAndTheUnit)
{
    struct Case
    {
        const char* attributes;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {R"(min-val="0" max-val="100" unit="%")", 0.999f, "99 %"},
        {R"(min-val="0" max-val="100" unit="%")", 1.0f, "100 %"},
        {R"(min-val="-10" max-val="10")", 0.46f, "0 "},
        {R"(min-val="-10" max-val="10")", 0.0f, "-10 "},
        {R"(min-val="5x" max-val="abc" unit="dB")", 1.0f, "0 dB"},
    };
    for (const Case& c : cases)
    {
        WidgetBuild build;
        build.Parameter("Gain", 7).value = c.value;
        auto label =
            build.Make<ParamLabel>(std::string(R"(<param-label param="Gain" )") + c.attributes + "/>");
        EXPECT_EQ(label->GetText(), c.text) << c.attributes << " at " << c.value;
    }

    WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& gain = build.Parameter("Gain", 7);
    auto label = build.Make<ParamLabel>(R"(<param-label param="Gain" min-val="0" max-val="10"/>)");
    gain.value = 0.5f;
    label->UpdateViewFromModel(7);
    EXPECT_EQ(label->GetText(), "5 ");
    EXPECT_EQ(build.ErrorOf(R"(<param-label param="Gain" min-val="0"/>)"),
              "Attribute (max-val) required not defined");
}

TEST(Spinner, TurnsOnceAPeriodAndStopsUpright)
{
    WidgetBuild build;
    auto spinner = build.Make<Spinner>(R"(<spinner period="2*0.5"/>)");
    EXPECT_NEAR(spinner->GetStep(), 0.12566f, 1e-4f);
    EXPECT_TRUE(spinner->IsSpinning());
    EXPECT_FALSE(spinner->isTimerRunning()) << "not visible";

    float previous = 0.0f;
    for (int tick = 1; tick <= 50; ++tick)
    {
        spinner->timerCallback();
        const float angle = spinner->GetTextLayer().GetRotation();
        ASSERT_GE(angle, 0.0f);
        ASSERT_LT(angle, kTwoPi);
        if (tick < 50)
        {
            ASSERT_GT(angle, previous) << tick;
        }
        previous = angle;
    }
    EXPECT_LT(std::min(previous, kTwoPi - previous), 1e-3f) << "a whole turn in 50 ticks";

    spinner->timerCallback();
    spinner->SetSpinning(0);
    EXPECT_FALSE(spinner->IsSpinning());
    EXPECT_EQ(spinner->GetTextLayer().GetRotation(), 0.0f);
    spinner->SetSpinning(1);
    EXPECT_FALSE(spinner->isTimerRunning()) << "still not visible";

    auto stopped = build.Make<Spinner>(R"(<spinner period="1" spinning="false"/>)");
    EXPECT_FALSE(stopped->IsSpinning());
    EXPECT_EQ(build.ErrorOf("<spinner/>"), "Attribute (period) required not defined");
    EXPECT_NE(build.ErrorOf(R"(<spinner period="1" spinning="yes"/>)"), "");
}

TEST(Led, LightFollowsTheValueAndImagesMustExist)
{
    const std::pair<float, int> alphas[] = {{0.5f, 128}, {0.25f, 64}, {1.5f, 255}, {0.0f, 0}, {-1.0f, 0}};
    for (const auto& [value, alpha] : alphas)
        EXPECT_EQ(Led::LightAlpha(value), alpha) << value;

    WidgetBuild build;
    build.Parameter("On", 3).value = 0.5f;
    auto led = build.Make<Led>(R"(<led param="On" image="NO_IMAGE"/>)");
    EXPECT_FALSE(led->HasValue());
    led->UpdateViewFromModel(3);
    EXPECT_TRUE(led->HasValue());
    EXPECT_EQ(build.ErrorOf(R"(<led param="On" image="nowhere.png"/>)"),
              "Can't find image nowhere.png for Led W");
}

TEST(LiveClock, HistoryKeepsTheSixteenNewestAnglesIncreasingTowardTheNewest)
{
    WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& phase = build.Parameter("Phase", 4);
    auto clock = build.Make<LiveClock>(R"(<liveclock param="Phase"/>)");
    EXPECT_EQ(clock->GetAttributesMap().GetClassKey(), "liveclock");
    phase.value = 0.9f;
    clock->UpdateViewFromModel(4);
    phase.value = 0.1f;
    clock->UpdateViewFromModel(4);
    ASSERT_EQ(clock->GetHistory().size(), 2u);
    EXPECT_FLOAT_EQ(clock->GetHistory()[0], 0.1f * kTwoPi);
    EXPECT_FLOAT_EQ(clock->GetHistory()[1], 0.9f * kTwoPi - kTwoPi);

    for (int i = 0; i < 20; ++i)
    {
        phase.value = static_cast<float>(i % 10) / 10.0f;
        clock->UpdateViewFromModel(4);
    }
    const auto& history = clock->GetHistory();
    ASSERT_EQ(history.size(), LiveClock::kHistory);
    for (std::size_t i = 1; i < history.size(); ++i)
        EXPECT_LT(history[i], history[i - 1]) << i;
    EXPECT_FLOAT_EQ(history[0], 0.9f * kTwoPi);
}

TEST(CopyIcon, ColoursStatusesAndTooltips)
{
    WidgetBuild build;
    auto icon = build.Make<CopyIcon>(R"(<copyicon index="1+1" hover="true" default-color="#102030" )"
                                     R"(active-color="#FFFFFF" active-circle-color="#80C0FF" )"
                                     R"(tooltip-copy="Copy" tooltip-paste="Paste"/>)");
    const juce::Colour circle = icon->GetColours().activeCircle;
    EXPECT_EQ(circle.getRed(), 98);
    EXPECT_EQ(circle.getGreen(), 147);
    EXPECT_EQ(circle.getBlue(), 196);
    EXPECT_EQ(circle.getAlpha(), 255);
    EXPECT_EQ(icon->GetColours().selectedCircle, circle);
    EXPECT_FALSE(icon->IsHoverEnabled()) << "only 1 enables hovering";
    EXPECT_TRUE(build.Make<CopyIcon>(R"(<copyicon hover="1"/>)")->IsHoverEnabled());

    icon->UpdateStatus(0, 3);
    EXPECT_EQ(icon->GetStatus(), 0) << "position 0 is the icon of index 1";
    icon->UpdateStatus(1, 3);
    EXPECT_EQ(icon->GetStatus(), 3);
    EXPECT_EQ(icon->GetCircleColour(), circle);
    EXPECT_EQ(icon->tooltip, "Copy");
    icon->SetCopyPasteMode(1);
    EXPECT_EQ(icon->tooltip, "Cancel Copy/Paste");
    icon->SetCopyPasteMode(0);
    EXPECT_EQ(icon->GetStatus(), 0);
    EXPECT_EQ(icon->tooltip, "Copy");
    icon->SetCopyPasteMode(1);
    EXPECT_EQ(icon->tooltip, "Paste");

    auto lone = build.Make<CopyIcon>(R"(<copyicon tooltip-copy="Copy"/>)");
    lone->tooltip = "own";
    lone->SetCopyPasteMode(1);
    lone->SetCopyPasteMode(0);
    EXPECT_EQ(lone->tooltip, "own") << "one tooltip text alone changes nothing";
}

TEST(CopyIcon, ShownOnCopyOnlyInTheActiveStatusAndAfterItsBlink)
{
    WidgetBuild build;
    auto icon = build.Make<CopyIcon>(R"(<copyicon show-on-copy="1" active-color="#FFFFFF"/>)");
    icon->setVisible(false);
    icon->UpdateStatus(0, 3);
    EXPECT_TRUE(icon->isVisible());
    icon->UpdateStatus(0, 0);
    EXPECT_FALSE(icon->isVisible());

    icon->UpdateStatus(0, 3);
    icon->SetCopyPasteMode(1);
    icon->UpdateStatus(0, 1);
    EXPECT_TRUE(icon->isVisible()) << "kept in paste mode";

    // A blink is three fades of 26 ticks; at its end the icon hides unless active or pasting.
    icon->SetCopyPasteMode(0);
    icon->setVisible(true);
    icon->StartBlinking();
    for (int tick = 0; tick < 3 * 26 - 1; ++tick)
        icon->timerCallback();
    EXPECT_TRUE(icon->isTimerRunning());
    EXPECT_TRUE(icon->isVisible());
    icon->timerCallback();
    EXPECT_FALSE(icon->isTimerRunning());
    EXPECT_FALSE(icon->isVisible());
}

TEST(CustomShape, TooFewPointsAndUnknownEndCapsAreRejected)
{
    WidgetBuild build;
    const std::pair<const char*, const char*> cases[] = {
        {R"(<custom-shaped-component><point x="0" y="0"/><point x="10" y="0"/></custom-shaped-component>)",
         "CustomShapedComponent W needs at least 2 points to be drawn, 3 points if closed"},
        {R"(<custom-shaped-component closed-shape="0"><point x="0" y="0"/></custom-shaped-component>)",
         "CustomShapedComponent W needs at least 2 points to be drawn, 3 points if closed"},
        {R"(<custom-shaped-component closed-shape="0" end-cap-style="round">)"
         R"(<point x="0" y="0"/><point x="10" y="0"/></custom-shaped-component>)",
         "CustomShapedComponent W has invalid end-cap-style : round"},
        {R"(<custom-shaped-component end-cap-style="round">)"
         R"(<point x="0" y="0"/><point x="10" y="0"/><point x="5" y="5"/></custom-shaped-component>)",
         ""},
        {R"(<custom-shaped-component closed-shape="0"><point x="0"/><point x="10" y="0"/></custom-shaped-component>)",
         "Attribute (y) required not defined"},
    };
    for (const auto& [layout, message] : cases)
        EXPECT_EQ(build.ErrorOf(layout), message) << layout;

    auto line = build.Make<CustomShapedComponent>(
        R"(<custom-shaped-component closed-shape="0" end-cap-style="rounded">)"
        R"(<point x="0" y="5"/><point x="20*2" y="5"/></custom-shaped-component>)");
    EXPECT_FALSE(line->closed);
    EXPECT_EQ(line->endCapStyle, CustomShapedComponent::Rounded);
}

// A 100 × 50 rectangle with corners of radius 10, built at that size and then doubled.
std::unique_ptr<CustomShapedComponent> RoundedRectangle(WidgetBuild& build, bool cubic)
{
    auto shape = build.Make<CustomShapedComponent>(
        std::string(R"(<custom-shaped-component cubic-rounded-corners=")") + (cubic ? "1" : "0") +
        R"("><point x="0" y="0"/><point x="100" y="0"/><point x="100" y="50"/><point x="0" y="50"/>)"
        R"(</custom-shaped-component>)");
    shape->SetRoundedCornersSize(10.0f);
    shape->setBounds(0, 0, 100, 50);
    shape->UpdateAfterChildrenLoading();
    shape->setBounds(0, 0, 200, 100);
    return shape;
}

TEST(CustomShape, PlainCornersKeepTheirRadiusWhileCubicCornersScale)
{
    WidgetBuild build;
    auto plain = RoundedRectangle(build, false);
    EXPECT_FALSE(plain->GetScaledOutline().contains(1.5f, 1.5f));
    EXPECT_TRUE(plain->GetScaledOutline().contains(4.0f, 4.0f)) << "radius 10 in pixels";
    EXPECT_TRUE(plain->GetScaledOutline().contains(199.0f, 50.0f));

    auto cubic = RoundedRectangle(build, true);
    EXPECT_FALSE(cubic->GetScaledOutline().contains(4.0f, 4.0f)) << "the corner doubled with the size";
    EXPECT_TRUE(cubic->GetScaledOutline().contains(12.0f, 12.0f));
    EXPECT_EQ(cubic->GetShape().kind, DrawableShape::Kind::Path);

    // Hits still cover the whole rectangle.
    EXPECT_TRUE(cubic->hitTest(1, 1));

    auto empty = build.Make<CustomShapedComponent>(
        R"(<custom-shaped-component><point x="0" y="0"/><point x="10" y="0"/><point x="5" y="5"/></custom-shaped-component>)");
    empty->UpdateAfterChildrenLoading();
    EXPECT_TRUE(empty->GetNormalisedOutline().isEmpty()) << "no size, no outline";
}

TEST(CustomShape, OpenOutlinesHaveAShapeOnlyWithABorderAndNoInnerShape)
{
    WidgetBuild build;
    auto line = build.Make<CustomShapedComponent>(
        R"(<custom-shaped-component closed-shape="0"><point x="0" y="10"/><point x="100" y="10"/></custom-shaped-component>)");
    line->setBounds(0, 0, 100, 20);
    line->UpdateAfterChildrenLoading();
    EXPECT_EQ(line->GetShape().kind, DrawableShape::Kind::Rectangle);
    line->SetBorderEnabled(true);
    line->GetBorder().SetThickness(4.0f);
    const DrawableShape shape = line->GetShape();
    ASSERT_EQ(shape.kind, DrawableShape::Kind::Path);
    EXPECT_NEAR(shape.rect.getHeight(), 4.0f, 0.01f);
    EXPECT_EQ(line->GetInnerShape().kind, DrawableShape::Kind::Rectangle);
    EXPECT_TRUE(line->GetInnerShape().rect.isEmpty());
}

TEST(ComponentTreeCloning, ClonesAreNamedWithThePrefixAndKeepTheirKinds)
{
    SmartComponent row("Row");
    row.setBounds(5, 6, 200, 40);
    row.SetBackgroundColour(juce::Colour(0xFF336699u));
    row.AddExtraDrawable(std::make_unique<DrawableLine>("rule"));
    const auto add = [&row](std::unique_ptr<SmartComponent> child, juce::Rectangle<int> bounds)
    {
        child->setBounds(bounds);
        row.addAndMakeVisible(child.get());
        row.AddSmartChild(std::move(child));
    };
    add(std::make_unique<SmartComponent>("Label"), {0, 0, 100, 40});
    add(std::make_unique<SmartComponent>("Value"), {100, 0, 100, 40});
    add(std::make_unique<Button>("Toggle", false), {0, 0, 10, 10});
    add(std::make_unique<Spinner>("Busy", 2.0f), {0, 0, 10, 10});
    add(std::make_unique<ProgressBar>("Progress"), {0, 0, 10, 10});
    add(std::make_unique<DeclarativeUI::SmartComponentMouseGroup>("Group"), {0, 0, 10, 10});
    add(std::make_unique<DeclarativeUI::Flex>("Line"), {0, 0, 10, 10});

    ComponentTreeCloner cloner;
    const std::unique_ptr<SmartComponent> clone = cloner.CloneComponentTree(row, "item3_");
    EXPECT_EQ(clone->GetTitle(), "item3_Row");
    EXPECT_EQ(typeid(*clone), typeid(SmartComponent));
    EXPECT_EQ(clone->getBounds(), row.getBounds());
    EXPECT_EQ(clone->GetBackground().GetColour(), juce::Colour(0xFF336699u));
    ASSERT_EQ(clone->GetExtraDrawables().size(), 1u);
    EXPECT_EQ(clone->GetExtraDrawables()[0]->GetTitle(), "rule");

    std::vector<std::string> names;
    for (const auto& entry : clone->GetSmartChildren())
        names.push_back(entry.child->GetTitle());
    EXPECT_EQ(names, (std::vector<std::string>{"item3_Label", "item3_Value", "item3_Toggle", "item3_Busy",
                                               "item3_Progress", "item3_Group", "item3_Line"}));
    const auto child = [&clone](std::size_t i) { return clone->GetSmartChildren()[i].child.get(); };
    EXPECT_EQ(child(1)->getBounds(), juce::Rectangle<int>(100, 0, 100, 40));
    EXPECT_EQ(child(1)->getParentComponent(), clone.get());
    auto* toggle = dynamic_cast<Button*>(child(2));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsToggleMode());
    auto* spinner = dynamic_cast<Spinner*>(child(3));
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->GetStep(), Spinner("two seconds", 2.0f).GetStep());
    EXPECT_NE(dynamic_cast<ProgressBar*>(child(4)), nullptr);
    EXPECT_NE(dynamic_cast<DeclarativeUI::SmartComponentMouseGroup*>(child(5)), nullptr);
    auto* flex = dynamic_cast<DeclarativeUI::Flex*>(child(6));
    ASSERT_NE(flex, nullptr);
    EXPECT_TRUE(flex->IsBuilt());
}

// A list whose items of its own kind replace plain components.
class LabelList : public ComponentTreeCloner
{
protected:
    std::unique_ptr<SmartComponent> CreateItemComponent(const SmartComponent& source,
                                                        const std::string& name) override
    {
        if (source.GetTitle() != "Label")
            return nullptr;
        auto label = std::make_unique<Spinner>(name, 1.0f);
        return label;
    }
};

TEST(ComponentTreeCloning, AListMayMakeItsOwnKindsAndAFailedCopyLeavesNothing)
{
    SmartComponent row("Row");
    auto label = std::make_unique<SmartComponent>("Label");
    row.addAndMakeVisible(label.get());
    row.AddSmartChild(std::move(label));
    LabelList list;
    const auto clone = list.CloneComponentTree(row, "x_");
    EXPECT_NE(dynamic_cast<Spinner*>(clone->GetSmartChildren().front().child.get()), nullptr);

    // A drawable kind that cannot be copied stops the clone.
    auto odd = std::make_unique<FilledDrawable>();
    odd->SetTitle("odd");
    row.GetSmartChildren().front().child->AddExtraDrawable(std::move(odd));
    try
    {
        list.CloneComponentTree(row, "y_");
        FAIL() << "no exception";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(DeclarativeUI::Testing::MessageOf(error),
                  "Can't copy drawable odd: Unknown drawable type.");
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
