// The peak readout beside the meters, and the soft meter painted in a parent so that its glow
// shows beyond its bounds.

#include "jucecorvanelib/src/widgets/SoftVuMeter.h"
#include "jucecorvanelib/src/widgets/VuMeterPeakDisplay.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

juce::MouseEvent DoubleClickOn(juce::Component& component)
{
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f}, {},
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                            &component, juce::Time::getCurrentTime(), {5.0f, 5.0f},
                            juce::Time::getCurrentTime(), 2, false);
}

class PeakDisplay : public ::testing::Test
{
protected:
    PeakDisplay()
        : left(build.Parameter("Left", 1)), right(build.Parameter("Right", 2)),
          mode(build.Parameter("Reset Mode", 3, {"Fast", "Hold", "Medium", "Slow"}))
    {
    }
    void Send(VuMeterPeakDisplay& display, DeclarativeUI::Testing::FakeParameter& parameter, std::uint32_t id,
              float value)
    {
        parameter.value = value;
        display.UpdateViewFromModel(id);
    }

    Testing::WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& left;
    DeclarativeUI::Testing::FakeParameter& right;
    DeclarativeUI::Testing::FakeParameter& mode;
};

TEST_F(PeakDisplay, ShowsTheLastClipOrTheMaximumAtTheLastRefresh)
{
    for (const bool db : {true, false})
    {
        auto display = build.Make<VuMeterPeakDisplay>(
            std::string(R"(<vumeterpeak param="Reset Mode" display-dB=")") + (db ? "true" : "false") +
            R"("><multiple_params param="Left"/>)"
            R"(<multiple_params param="Right"/></vumeterpeak>)");
        EXPECT_EQ(display->GetText(), "-inf");
        Send(*display, left, 1, 0.5f);
        EXPECT_EQ(display->GetText(), "-inf") << "a level below full scale changes no text";
        Send(*display, left, 1, 1.0f);
        EXPECT_EQ(display->GetText(), "CLIP");
        Send(*display, right, 2, 0.9995f);
        EXPECT_EQ(display->GetText(), db ? "-0.0 dB" : "-0.0");
        left.value = 0.5f;
        right.value = 0.25f;
        display->mouseDoubleClick(DoubleClickOn(*display));
        EXPECT_EQ(display->GetText(), db ? "-6.0 dB" : "-6.0");
    }
}

TEST_F(PeakDisplay, TheResetModeSelectsTheRefreshTime)
{
    auto display = build.Make<VuMeterPeakDisplay>(
        R"(<vumeterpeak param="Reset Mode" reset-time="700"><multiple_params param="Left"/></vumeterpeak>)");
    EXPECT_EQ(display->GetResetTime(), 700);
    EXPECT_FALSE(display->IsAutoReset());
    display->SetResetModeTimes({0, 0, 15, 30});
    struct Case
    {
        float modeValue;
        bool autoReset;
        int time;
    };
    // Fast (0) switches the refresh off, Hold (1) keeps the time, Medium and Slow set theirs.
    for (const Case& c :
         {Case{0.6f, true, 15}, Case{0.3f, false, 15}, Case{0.9f, true, 30}, Case{0.0f, false, 0}})
    {
        Send(*display, mode, 3, c.modeValue);
        EXPECT_EQ(display->IsAutoReset(), c.autoReset) << c.modeValue;
        EXPECT_EQ(display->GetResetTime(), c.time) << c.modeValue;
    }
    Send(*display, mode, 3, 0.6f);
    Send(*display, left, 1, 0.5f);
    ASSERT_TRUE(display->isTimerRunning());
    EXPECT_EQ(display->getTimerInterval(), 15);
    display->timerCallback();
    EXPECT_FALSE(display->isTimerRunning());
    EXPECT_EQ(display->GetText(), "-6.0 dB");
}

TEST(SoftMeterOnScreen, BandsClippingPeakBacklightAndGlowBeyondTheBounds)
{
    Testing::WidgetBuild build;
    DeclarativeUI::Testing::FakeParameter& level = build.Parameter("Level", 7);
    DeclarativeUI::SmartComponent panel("panel");
    panel.setBounds(0, 0, 150, 130);
    panel.GetBackground().SetColour(juce::Colour(0xFF181818u));
    const char* layouts[] = {
        R"(<softvumeter param="Level" release-time="0" peak-hold-time="400" peak-cursor-size="3"
            backlight="1" glow="0.25">
            <optionalcolor color="#20C040" threshold="-20"/><optionalcolor color="#E0C020" threshold="-6"/>
            <optionalclippingcolor color="#FF2020" threshold="0"/></softvumeter>)",
        R"(<softvumeter param="Level" release-time="0" peak-hold-time="400" peak-cursor-size="3" horizontal="true"
            glow="0.25" peak-color="#FFFFFF">
            <optionalcolor color="#20C040" threshold="-20"/><optionalcolor color="#E0C020" threshold="-6"/>
            </softvumeter>)"};
    std::vector<std::unique_ptr<SoftVuMeter>> meters;
    const float values[] = {0.3f, 1.0f, 0.05f};
    for (int i = 0; i < 3; ++i)
    {
        meters.push_back(build.Make<SoftVuMeter>(layouts[0]));
        meters.back()->setBounds(15 + 30 * i, 10, 12, 110);
    }
    meters.push_back(build.Make<SoftVuMeter>(layouts[1]));
    meters.back()->setBounds(100, 60, 40, 12);
    for (std::size_t i = 0; i < meters.size(); ++i)
    {
        SoftVuMeter& meter = *meters[i];
        meter.GetForeground().SetColour(juce::Colour(0xFF2060C0u));
        panel.addAndMakeVisible(meter);
        meter.UpdateAfterChildrenLoading();
        // A peak above the level: a high value, then the level of the meter.
        level.value = 0.9f;
        meter.UpdateViewFromModel(7);
        meter.timerCallback();
        level.value = values[i % 3];
        meter.UpdateViewFromModel(7);
        meter.timerCallback();
    }
    const juce::Image image = panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f);
    Testing::SaveImage(image, "vumeter-soft-glow");
    const juce::Colour background(0xFF181818u);
    // Beside the first meter, inside its glow: lighter than the panel; far from it: the panel.
    EXPECT_GT(image.getPixelAt(13, 110).getBrightness(), background.getBrightness());
    EXPECT_EQ(image.getPixelAt(8, 110), background);
    // The clipping meter's bar takes the clipping colour.
    const juce::Colour clipped = image.getPixelAt(51, 110);
    EXPECT_GT(clipped.getRed(), 200) << clipped.toString();
    EXPECT_LT(clipped.getGreen(), 160) << clipped.toString();
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
