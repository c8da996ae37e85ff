// The small widgets, a flex row and custom shapes painted into images (left in the artefact
// folder for a look) and probed where their colours must be.

#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/widgets/CopyIcon.h"
#include "jucecorvanelib/src/widgets/CustomShapedComponent.h"
#include "jucecorvanelib/src/widgets/Led.h"
#include "jucecorvanelib/src/widgets/LiveClock.h"
#include "jucecorvanelib/src/widgets/ParamLabel.h"
#include "jucecorvanelib/src/widgets/Spinner.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::SmartComponent;
using Testing::WidgetBuild;

juce::Image Snapshot(SmartComponent& widget, const std::string& name)
{
    juce::Image image = widget.createComponentSnapshot(widget.getLocalBounds(), true, 1.0f);
    Testing::SaveImage(image, name);
    return image;
}

void ExpectNear(juce::Colour actual, juce::Colour expected, int tolerance, const std::string& where)
{
    EXPECT_NEAR(actual.getAlpha(), expected.getAlpha(), tolerance) << where;
    EXPECT_NEAR(actual.getRed(), expected.getRed(), tolerance) << where;
    EXPECT_NEAR(actual.getGreen(), expected.getGreen(), tolerance) << where;
    EXPECT_NEAR(actual.getBlue(), expected.getBlue(), tolerance) << where;
}

bool HasPaint(const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
                return true;
    return false;
}

TEST(SmallWidgetsDrawing, LampsAtHalfAndFullValue)
{
    WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& on = build.Parameter("On", 3);
    auto led = build.Make<Led>(R"(<led param="On"/>)");
    led->setBounds(0, 0, 40, 80);
    led->GetBackground().SetColour(juce::Colours::black);
    led->GetForeground().SetColour(juce::Colour(0xFF40FF40u));
    EXPECT_FALSE(HasPaint(Snapshot(*led, "led-before-value"))) << "blank until read once";

    on.value = 0.5f;
    led->UpdateViewFromModel(3);
    juce::Image half = Snapshot(*led, "led-half");
    ExpectNear(half.getPixelAt(20, 40), juce::Colour(0xFF208020u), 2, "light at alpha 128 over the body");
    ExpectNear(half.getPixelAt(20, 4), juce::Colours::black, 0, "body above the light, inset 6 of the width");
    EXPECT_EQ(half.getPixelAt(1, 1).getAlpha(), 0) << "outside the body";

    on.value = 1.5f;
    led->UpdateViewFromModel(3);
    ExpectNear(Snapshot(*led, "led-full").getPixelAt(20, 70), juce::Colour(0xFF40FF40u), 0, "light 74 high");
}

TEST(SmallWidgetsDrawing, ClockTrailFadesFromNewestToOldest)
{
    WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& phase = build.Parameter("Phase", 4);
    auto clock = build.Make<LiveClock>(R"(<liveclock param="Phase"/>)");
    clock->setBounds(0, 0, 200, 200);
    clock->GetForeground().SetColour(juce::Colours::white);
    EXPECT_FALSE(HasPaint(Snapshot(*clock, "liveclock-empty"))) << "a face of no colour";
    clock->GetBackground().SetColour(juce::Colours::black);
    for (int i = 0; i < 16; ++i)
    {
        phase.value = static_cast<float>(i) / 16.0f;
        clock->UpdateViewFromModel(4);
    }
    const juce::Image image = Snapshot(*clock, "liveclock-trail");
    const auto greyAt = [&image](float slice)
    {
        const double angle = (slice + 0.5) / 16.0 * juce::MathConstants<double>::twoPi;
        const double radius = 70.0;
        return image
            .getPixelAt(static_cast<int>(100.0 + radius * std::sin(angle)),
                        static_cast<int>(100.0 - radius * std::cos(angle)))
            .getRed();
    };
    EXPECT_NEAR(greyAt(14.0f), 239, 1) << "newest slice";
    EXPECT_NEAR(greyAt(0.0f), 16, 1) << "oldest slice";
    EXPECT_NEAR(greyAt(6.0f), 112, 1);
    const double hand = 15.0 / 16.0 * juce::MathConstants<double>::twoPi;
    EXPECT_EQ(image
                  .getPixelAt(static_cast<int>(100.0 + 40.0 * std::sin(hand)),
                              static_cast<int>(100.0 - 40.0 * std::cos(hand)))
                  .getRed(),
              255)
        << "the hand toward the newest angle";
}

TEST(SmallWidgetsDrawing, CopyIconCircleSpinnerAndParameterLabel)
{
    WidgetBuild build;
    auto icon = build.Make<CopyIcon>(R"(<copyicon default-color="#FFFFFF" default-circle-color="#2060C0" )"
                                     R"(active-color="#FFFFFF" active-circle-color="#80C0FF"/>)");
    icon->setBounds(0, 0, 40, 40);
    icon->SetText("C");
    icon->UpdateStatus(0, 0);
    juce::Image normal = Snapshot(*icon, "copyicon-default");
    ExpectNear(normal.getPixelAt(8, 20), juce::Colour(0xFF2060C0u), 0, "circle inset 12.5%");
    EXPECT_EQ(normal.getPixelAt(3, 20).getAlpha(), 0);
    icon->UpdateStatus(0, 3);
    ExpectNear(Snapshot(*icon, "copyicon-active").getPixelAt(8, 20), juce::Colour(98, 147, 196), 0,
               "darkened");

    auto spinner = build.Make<Spinner>(R"(<spinner period="1"/>)");
    spinner->setBounds(0, 0, 40, 40);
    spinner->SetText("L");
    spinner->SetTextColour(juce::Colours::white);
    spinner->GetBackground().SetColour(juce::Colour(0xFF303030u));
    spinner->SetFontSize(30.0f);
    for (int tick = 0; tick < 12; ++tick)
        spinner->timerCallback();
    EXPECT_TRUE(HasPaint(Snapshot(*spinner, "spinner-quarter-turn")));

    build.Parameter("Gain", 7).value = 0.999f;
    auto label = build.Make<ParamLabel>(R"(<param-label param="Gain" min-val="0" max-val="100" unit="%"/>)");
    label->setBounds(0, 0, 80, 24);
    label->SetTextColour(juce::Colours::white);
    label->GetBackground().SetColour(juce::Colour(0xFF303030u));
    EXPECT_TRUE(HasPaint(Snapshot(*label, "param-label-99")));
}

TEST(SmallWidgetsDrawing, ClosedShapeClipsItsFillsAndHalfItsBorder)
{
    WidgetBuild build;
    auto shape = build.Make<CustomShapedComponent>(
        R"(<custom-shaped-component><point x="0" y="0"/><point x="100" y="0"/><point x="0" y="100"/>)"
        R"(</custom-shaped-component>)");
    shape->setBounds(0, 0, 100, 100);
    shape->GetBackground().SetColour(juce::Colour(0xFFC02020u));
    shape->GetBorder().SetColour(juce::Colour(0xFF2020C0u));
    shape->GetBorder().SetThickness(2.0f);
    shape->SetBorderEnabled(true);
    shape->UpdateAfterChildrenLoading();
    const juce::Image image = Snapshot(*shape, "custom-shape-triangle");
    ExpectNear(image.getPixelAt(50, 0), juce::Colour(0xFF2020C0u), 0, "border along the top edge");
    ExpectNear(image.getPixelAt(50, 1), juce::Colour(0xFF2020C0u), 0, "2 pixels of it inside");
    ExpectNear(image.getPixelAt(50, 3), juce::Colour(0xFFC02020u), 0, "fill");
    EXPECT_EQ(image.getPixelAt(80, 80).getAlpha(), 0) << "outside the outline";

    auto line = build.Make<CustomShapedComponent>(
        R"(<custom-shaped-component closed-shape="0" end-cap-style="rounded">)"
        R"(<point x="10" y="20"/><point x="90" y="20"/></custom-shaped-component>)");
    line->setBounds(0, 0, 100, 40);
    line->GetBackground().SetColour(juce::Colour(0xFFC02020u));
    line->GetBorder().SetColour(juce::Colour(0xFF20C020u));
    line->GetBorder().SetThickness(10.0f);
    line->SetBorderEnabled(true);
    line->UpdateAfterChildrenLoading();
    const juce::Image open = Snapshot(*line, "custom-shape-open-line");
    ExpectNear(open.getPixelAt(50, 20), juce::Colour(0xFF20C020u), 0, "stroked");
    ExpectNear(open.getPixelAt(7, 20), juce::Colour(0xFF20C020u), 0, "rounded end beyond the point");
    EXPECT_EQ(open.getPixelAt(50, 35).getAlpha(), 0) << "an open outline fills nothing";
}

TEST(SmallWidgetsDrawing, FlexRowBuiltFromALayout)
{
    auto built =
        DeclarativeUI::Testing::BuildLayout(R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
        <flex-horizontal title="Row" x="0" y="0" w="300" h="40" bg-color="#202020" align-items="rizovi">
            <label title="A" x="0" y="0" w="10" h="40" flex="1" bg-color="#C04040" text="grow 1" text-color="#FFFFFF"/>
            <label title="B" x="0" y="0" w="10" h="40" flex="2" bg-color="#40C040" text="grow 2" text-color="#FFFFFF"/>
            <label title="C" x="0" y="0" w="60" h="20" bg-color="#4040C0" text="fixed" text-color="#FFFFFF"/>
        </flex-horizontal></components></gui>)",
                                            {}, 300, 40);
    ASSERT_TRUE(built.ok) << built.builder->GetLastError();
    const juce::Image image = Snapshot(built.Get("Row"), "flex-row");
    ExpectNear(image.getPixelAt(40, 2), juce::Colour(0xFFC04040u), 0, "first share");
    ExpectNear(image.getPixelAt(200, 2), juce::Colour(0xFF40C040u), 0, "second, twice as wide");
    ExpectNear(image.getPixelAt(242, 20), juce::Colour(0xFF4040C0u), 0, "fixed, centred");
    ExpectNear(image.getPixelAt(270, 2), juce::Colour(0xFF202020u), 0, "above the centred item");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
