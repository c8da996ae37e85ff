// The clip lamp: lit at full scale, dark after the time of the device's reset mode unless full
// scale comes again first, and by a click or "ResetClip" at any time.

#include "jucecorvanelib/src/widgets/VuMeterClip.h"
#include "jucecorvanelib/src/widgets/tests/WidgetTestSupport.h"
#include "jucecorvanelib/tests/ImageProbes.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::FakeParameter;

class ClipLamp : public ::testing::Test
{
protected:
    ClipLamp()
        : peak(build.Parameter("Level", 1)),
          mode(build.Parameter("Mode", 2, {"Fast", "Hold", "Medium", "Slow"}))
    {
    }
    void Send(VuMeterClip& clip, FakeParameter& parameter, std::uint32_t id, float value)
    {
        parameter.value = value;
        clip.UpdateViewFromModel(id);
    }

    Testing::WidgetBuild build;
    FakeParameter& peak;
    FakeParameter& mode;
};

TEST_F(ClipLamp, ResetModeTwoDarkensFifteenHundredMillisecondsAfterTheFirstValueBelowFullScale)
{
    auto clip =
        build.Make<VuMeterClip>(R"(<vumeterclip><multiple_params param="Level" title="Peak"/>)"
                                R"(<multiple_params param="Mode" title="Reset Mode"/></vumeterclip>)");
    Send(*clip, mode, 2, 0.6f); // Medium
    EXPECT_TRUE(clip->IsAutoReset());
    EXPECT_EQ(clip->GetResetTime(), 1500);
    clip->timerCallback(); // the previous mode's countdown (none was lit)

    Send(*clip, peak, 1, 1.0f);
    EXPECT_TRUE(clip->IsClipped());
    EXPECT_TRUE(clip->GetToggleState());
    EXPECT_FALSE(clip->isTimerRunning());
    Send(*clip, peak, 1, 0.5f);
    ASSERT_TRUE(clip->isTimerRunning());
    EXPECT_EQ(clip->getTimerInterval(), 1500);
    Send(*clip, peak, 1, 0.4f);
    EXPECT_TRUE(clip->IsClipped()) << "the countdown runs from the first value below";
    Send(*clip, peak, 1, 0.999f);
    EXPECT_FALSE(clip->isTimerRunning()) << "full scale again stops the countdown";
    EXPECT_TRUE(clip->GetToggleState());
    Send(*clip, peak, 1, 0.3f);
    clip->timerCallback();
    EXPECT_FALSE(clip->IsClipped());
    EXPECT_FALSE(clip->GetToggleState());
    EXPECT_FALSE(clip->isTimerRunning());
}

TEST_F(ClipLamp, WithoutAutomaticResetOnlyAClickOrTheSlotDarkensIt)
{
    auto clip = build.Make<VuMeterClip>(R"(<vumeterclip param="Level" reset-time="0"/>)");
    EXPECT_FALSE(clip->IsAutoReset());
    Send(*clip, peak, 1, 1.0f);
    Send(*clip, peak, 1, 0.0f);
    EXPECT_FALSE(clip->isTimerRunning());
    EXPECT_TRUE(clip->IsClipped());
    DeclarativeUI::Testing::CallSlot<void()>(*clip, "ResetClip");
    EXPECT_FALSE(clip->GetToggleState());

    Send(*clip, peak, 1, 1.0f);
    const juce::MouseEvent press(juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {},
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, clip.get(),
                                 clip.get(), juce::Time::getCurrentTime(), {2.0f, 2.0f},
                                 juce::Time::getCurrentTime(), 1, false);
    clip->mouseDown(press);
    clip->mouseUp(press);
    EXPECT_FALSE(clip->GetToggleState()) << "a click is a reset, not a toggle";
    EXPECT_FALSE(clip->IsClipped());

    auto timed = build.Make<VuMeterClip>(R"(<vumeterclip param="Level" reset-time="250"/>)");
    Send(*timed, peak, 1, 1.0f);
    Send(*timed, peak, 1, 0.2f);
    EXPECT_EQ(timed->getTimerInterval(), 250);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
