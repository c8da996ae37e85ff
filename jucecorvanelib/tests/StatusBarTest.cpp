// Status displays: the percentage texts, when a polling bar polls, the filled span and the arc, the
// hosted JUCE bar, the layout elements and the parameter-bound forms.

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/widgets/StatusBarControlled.h"
#include "jucecorvanelib/tests/FakeParameterControllers.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::ComponentFactory;
using DeclarativeUI::SmartComponent;
using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::FakeGenerator;
using DeclarativeUI::Testing::MessageOf;

// A parameter lookup for layouts: "P<n>" is parameter n.
void NameParameters(DeclarativeUI::SShared& shared, FakeGenerator& generator)
{
    shared.generator = &generator;
    shared.findParameterId = [](const std::string& name) -> std::optional<std::uint32_t>
    {
        if (name.size() < 2 || name[0] != 'P')
            return std::nullopt;
        return static_cast<std::uint32_t>(std::stoul(name.substr(1)));
    };
}

std::unique_ptr<SmartComponent> Create(const std::string& xml, DeclarativeUI::SShared& shared,
                                       const std::string& name = "Bar")
{
    ComponentFactory factory;
    DeclarativeUI::RegisterLibraryComponents(factory);
    const auto document = DeclarativeUI::Testing::Parse(xml);
    const std::string tag(document->root->name(), document->root->name_size());
    return factory.Find(tag)->create({*document->root, name, shared});
}

void MakeData(FakeGenerator& generator, std::uint32_t id, const std::string& text)
{
    auto& parameter = generator.Parameter(id);
    parameter.raw = text;
    parameter.raw.resize(32, '\0');
    parameter.rawSize = 32;
}

TEST(StatusBars, PercentageAndStatusTexts)
{
    struct Case
    {
        double value;
        bool percentage;
        bool concatenate;
        std::string status;
        std::string text;
    };
    const Case cases[] = {
        {0.125, true, false, "", "13%"},      {1.0, true, false, "", "100%"},
        {0.5, true, false, "Copying", "50%"}, {0.42, true, true, "Copying", "Copying: 42%"},
        {0.42, true, true, "", "42%"},        {-1.0, true, true, "Copying", "Copying: "},
        {-1.0, true, false, "", ""},          {0.3, false, true, "Copying", "Copying"},
    };
    for (const Case& c : cases)
    {
        ProgressBar bar("Bar");
        bar.concatenatePercentAndStatus = c.concatenate;
        bar.SetProgress(&c.value, c.percentage, c.status);
        EXPECT_EQ(bar.GetText(), c.text) << c.value << " '" << c.status << "'";
        EXPECT_TRUE(bar.IsShown());
    }
}

TEST(StatusBars, APollingBarPollsForeignAndIndeterminateValuesWhileVisible)
{
    ProgressBar bar("Bar");
    bar.setVisible(true);
    CallSlot<void(double)>(bar, "SetProgress", 0.5);
    EXPECT_EQ(bar.GetText(), "50%");
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kPollTimer)) << "its own value needs no polling";

    CallSlot<void(double)>(bar, "SetProgress", -1.0);
    EXPECT_EQ(bar.GetText(), "");
    ASSERT_TRUE(bar.isTimerRunning(IStatusBar::kPollTimer));
    EXPECT_EQ(bar.getTimerInterval(IStatusBar::kPollTimer), 100);

    double foreign = 0.2;
    bar.SetProgress(&foreign, true, "");
    ASSERT_TRUE(bar.isTimerRunning(IStatusBar::kPollTimer));
    foreign = 0.75;
    bar.timerCallback(IStatusBar::kPollTimer);
    EXPECT_EQ(bar.GetText(), "75%");

    bar.setVisible(false);
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kPollTimer));
    bar.setVisible(true);
    EXPECT_TRUE(bar.isTimerRunning(IStatusBar::kPollTimer));

    bar.timerCallback(IStatusBar::kHideTimer);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(bar.isTimerRunning(IStatusBar::kPollTimer));
    EXPECT_EQ(bar.ownProgress, 0.0);

    ProgressBar hidden("Hidden");
    hidden.setVisible(false);
    CallSlot<void(double)>(hidden, "SetProgress", -1.0);
    EXPECT_FALSE(hidden.isTimerRunning(IStatusBar::kPollTimer)) << "an invisible bar does not poll";
}

TEST(StatusBars, FilledSpanOfKnownAndSlidingValues)
{
    struct Case
    {
        double value;
        std::int64_t micros;
        float start, end;
    };
    const Case cases[] = {
        {0.5, 0, 0.0f, 50.0f},
        {1.5, 0, 0.0f, 0.0f},                    // the segment enters at the left edge
        {-1.0, 500000, 0.0f, 35.0f},             // 500 ms: p = 0.35
        {-1.0, 2000000 + 1000000, 30.0f, 70.0f}, // 1 s into the next cycle: p = 0.7
        {-1.0, 1999000, 99.93f, 100.0f},         // leaving past the right edge
    };
    for (const Case& c : cases)
    {
        const juce::Range<float> span = ProgressBar::FilledSpan(c.value, 100.0f, c.micros);
        EXPECT_NEAR(span.getStart(), c.start, 0.01f) << c.value << " at " << c.micros;
        EXPECT_NEAR(span.getEnd(), c.end, 0.01f) << c.value << " at " << c.micros;
    }
}

TEST(StatusBars, PaintedBarsAndArc)
{
    using Testing::ExpectPixels;
    ProgressBar bar("Bar");
    bar.setBounds(0, 0, 200, 20);
    bar.GetBackground().SetColour(juce::Colour(0xFF202020u));
    bar.GetForeground().SetColour(juce::Colour(0xFF30C060u));
    bar.GetTextLayer().SetTextColour(juce::Colours::white);
    bar.fullHide = true;
    juce::Image before = bar.createComponentSnapshot(bar.getLocalBounds(), false);
    ExpectPixels(before, {{100, 10, 0x00000000u}}); // full hide: not even the background

    CallSlot<void(double)>(bar, "SetProgress", 0.5);
    juce::Image half = bar.createComponentSnapshot(bar.getLocalBounds(), false);
    ExpectPixels(half, {{20, 2, 0xFF30C060u}, {180, 2, 0xFF202020u}});
    Testing::SaveImage(half, "statusbar-progress-half");

    bar.nowMicros = [] { return std::int64_t{1000000}; };
    CallSlot<void(double)>(bar, "SetProgress", -1.0);
    juce::Image sliding = bar.createComponentSnapshot(bar.getLocalBounds(), false);
    ExpectPixels(sliding, {{40, 2, 0xFF202020u}, {100, 2, 0xFF30C060u}, {150, 2, 0xFF202020u}});
    Testing::SaveImage(sliding, "statusbar-progress-sliding");

    CircularStatusBar circle("Circle");
    circle.setBounds(0, 0, 40, 40);
    circle.radius = 15.0f;
    circle.thickness = 4.0f;
    CallSlot<void(double)>(circle, "SetProgress", 0.25);
    const juce::Rectangle<float> quarter = circle.ArcPath(0.25).getBounds();
    EXPECT_NEAR(quarter.getX(), 20.0f, 0.01f);
    EXPECT_NEAR(quarter.getY(), 5.0f, 0.01f);
    EXPECT_NEAR(quarter.getRight(), 35.0f, 0.01f);
    EXPECT_NEAR(quarter.getBottom(), 20.0f, 0.01f);
    EXPECT_EQ(circle.GetText(), "25%");
}

TEST(StatusBars, TheHostedJuceBarIsReplacedAndTakenDown)
{
    StatusBar bar("Bar");
    bar.setBounds(0, 0, 100, 12);
    EXPECT_FALSE(bar.IsShown());
    CallSlot<void(double)>(bar, "SetProgress", 0.3);
    ASSERT_TRUE(bar.IsShown());
    EXPECT_EQ(bar.GetProgressBar()->getBounds(), juce::Rectangle<int>(0, 1, 99, 10));
    EXPECT_EQ(bar.GetProgressBar()->getParentComponent(), &bar);

    bar.closeOnHide = true;
    bar.setVisible(true);
    CallSlot<void(double)>(bar, "SetProgress", 0.6);
    EXPECT_TRUE(bar.IsShown()) << "a new JUCE bar is added";
    EXPECT_FALSE(bar.isVisible()) << "the hide before it closed the component";
    bar.HideProgress();
    EXPECT_FALSE(bar.IsShown());
    EXPECT_EQ(bar.getNumChildComponents(), 0);
}

TEST(StatusBars, LayoutElements)
{
    DeclarativeUI::SShared shared;
    const auto progress =
        Create(R"(<progressbar full-hide="1" concatenate-percent-and-status="true"/>)", shared);
    auto* bar = dynamic_cast<ProgressBar*>(progress.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->fullHide);
    EXPECT_TRUE(bar->concatenatePercentAndStatus);
    EXPECT_EQ(dynamic_cast<DeclarativeUI::IViewControlled*>(progress.get()), nullptr);

    const auto circle = Create(R"(<circularstatusbar radius="10*2" thickness="3"/>)", shared);
    auto* circular = dynamic_cast<CircularStatusBar*>(circle.get());
    ASSERT_NE(circular, nullptr);
    EXPECT_EQ(circular->radius, 20.0f);
    EXPECT_EQ(circular->thickness, 3.0f);

    EXPECT_NE(dynamic_cast<StatusBar*>(Create("<statusbar/>", shared).get()), nullptr);

    for (const char* xml : {R"(<circularstatusbar thickness="3"/>)", R"(<circularstatusbar radius="3"/>)"})
    {
        try
        {
            Create(xml, shared, "C");
            ADD_FAILURE() << xml;
        }
        catch (const CException& error)
        {
            const std::string missing =
                std::string(xml).find("radius") == std::string::npos ? "radius" : "thickness";
            EXPECT_EQ(MessageOf(error), "C: Attribute (" + missing + ") required not defined");
        }
    }
}

TEST(StatusBarsBound, WrongParameterKindsThrowTheirMessages)
{
    FakeGenerator generator;
    DeclarativeUI::SShared shared;
    NameParameters(shared, generator);
    MakeData(generator, 1, "status");
    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {R"(<progressbar param="P1"/>)", "StatusBar first param should be a float (Progress)"},
        {R"(<circularstatusbar radius="4" thickness="1" param="P1"/>)",
         "StatusBar first param should be a float (Progress)"},
        {R"(<statusbar param="P2"><multiple_params param="P3"/></statusbar>)",
         "StatusBar first param should be data (Status)"},
    };
    for (const Case& c : cases)
    {
        try
        {
            Create(c.xml, shared);
            ADD_FAILURE() << c.xml;
        }
        catch (const CException& error)
        {
            EXPECT_EQ(MessageOf(error), c.message) << c.xml;
        }
    }

    const auto ok = Create(R"(<progressbar param="P2" time-to-hide="250" close-on-hide="1">
                                 <multiple_params param="P1"/><multiple_params param="P4"/></progressbar>)",
                           shared);
    auto* bound = dynamic_cast<StatusBarControlled<ProgressBar>*>(ok.get());
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetProgressParamId(), 2);
    EXPECT_EQ(bound->GetStatusParamId(), -1) << "three parameters bind only the progress";
    EXPECT_EQ(bound->GetTimeToHide(), 250);
    EXPECT_TRUE(bound->closeOnHide);
}

TEST(StatusBarsBound, UpdatesShowTextOrPercentageAndStartTheHideCountdown)
{
    FakeGenerator generator;
    MakeData(generator, 2, "");
    struct Case
    {
        float progress;
        std::string status;
        std::string text;
        bool percentage;
        bool countdown;
    };
    const Case cases[] = {
        {0.5f, "Copying", "Copying: 50%", true, false},
        {1.0f, "Done", "Done", false, true},
        {0.0f, "Waiting", "Waiting", false, false},
        {0.0f, "", "", false, true},
    };
    for (const Case& c : cases)
    {
        StatusBarControlled<ProgressBar> bar("Bar", &generator, {1, 2}, 300);
        bar.concatenatePercentAndStatus = true;
        bar.setVisible(true);
        generator.Parameter(1).value = c.progress;
        MakeData(generator, 2, c.status);
        bar.UpdateViewFromModel(2);
        bar.UpdateViewFromModel(1);
        EXPECT_EQ(bar.GetText(), c.text) << c.progress << " " << c.status;
        EXPECT_EQ(bar.IsShown(), !c.text.empty());
        if (bar.IsShown())
        {
            EXPECT_EQ(bar.IsShowingPercentage(), c.percentage);
        }
        EXPECT_EQ(bar.isTimerRunning(IStatusBar::kHideTimer), c.countdown) << c.progress << " " << c.status;
        if (c.countdown)
        {
            EXPECT_EQ(bar.getTimerInterval(IStatusBar::kHideTimer), 300);
        }
    }

    StatusBarControlled<ProgressBar> hidden("Hidden", &generator, {1, 2}, 300);
    hidden.setVisible(false);
    MakeData(generator, 2, "Later");
    hidden.UpdateViewFromModel(2);
    EXPECT_FALSE(hidden.IsShown()) << "an invisible bar only keeps the value";
    EXPECT_EQ(hidden.statusText, "Later");
    hidden.setVisible(true);
    generator.Parameter(1).value = 0.0f;
    hidden.UpdateViewFromModel(99);
    EXPECT_EQ(hidden.GetText(), "Later") << "an unrelated id still re-evaluates the cached values";

    StatusBarControlled<StatusBar> closing("Closing", &generator, {1}, 50);
    closing.closeOnHide = true;
    closing.setVisible(true);
    generator.Parameter(1).value = 1.0f;
    closing.UpdateViewFromModel(1);
    ASSERT_TRUE(closing.isTimerRunning(IStatusBar::kHideTimer));
    closing.timerCallback(IStatusBar::kHideTimer);
    EXPECT_FALSE(closing.isVisible()) << "hiding with close-on-hide closes the component";
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
