// The library's viewport: listeners of the visible area and the wheel rule that scrolls what it
// can and passes the rest of the movement to the parent.

#include "jucecorvanelib/src/widgets/CorvaneViewport.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

struct AreaRecorder : CorvaneViewport::IListener
{
    void OnViewportAreaChanged(const juce::Rectangle<int>& area) override { areas.push_back(area); }
    std::vector<juce::Rectangle<int>> areas;
};

// Counts the wheel movements that reach it from the viewport.
struct WheelParent : juce::Component
{
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override
    {
        passed.push_back(wheel);
    }
    std::vector<juce::MouseWheelDetails> passed;
};

juce::MouseEvent WheelEvent(juce::Component& on, juce::ModifierKeys mods)
{
    const juce::Point<float> at(5.0f, 5.0f);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f,
                            0.0f, 0.0f, &on, &on, juce::Time(), at, juce::Time(), 0, false);
}

juce::MouseWheelDetails Wheel(float x, float y)
{
    juce::MouseWheelDetails wheel{};
    wheel.deltaX = x;
    wheel.deltaY = y;
    return wheel;
}

TEST(Viewport, WheelStepsAreAtLeastOnePixelTheirWay)
{
    EXPECT_EQ(CorvaneViewport::WheelStep(0.05f, 1), 1);
    EXPECT_EQ(CorvaneViewport::WheelStep(-0.05f, 1), -1);
    EXPECT_EQ(CorvaneViewport::WheelStep(0.0f, 16), 0);
    EXPECT_EQ(CorvaneViewport::WheelStep(0.5f, 2), 14);
    EXPECT_EQ(CorvaneViewport::WheelStep(0.1f, 1), 1) << "1.4 truncates to 1";
}

TEST(Viewport, TheWheelScrollsWhatItCanAndPassesTheRestOn)
{
    struct Case
    {
        bool horizontalAllowed;
        juce::ModifierKeys mods;
        float dx, dy;
        juce::Point<int> position;
        int passedOn;
    };
    const Case cases[] = {
        {false, {}, 0.0f, 0.05f, {50, 49}, 0},                              // 1 pixel, the minimum
        {false, {}, 0.1f, -0.1f, {50, 51}, 1},                              // diagonal: the x part goes up
        {true, {}, 0.1f, -0.1f, {49, 51}, 0},                               // both directions used
        {true, juce::ModifierKeys::shiftModifier, 0.0f, 0.1f, {49, 50}, 0}, // Shift: vertical to horizontal
        {true, juce::ModifierKeys::ctrlModifier, 0.0f, 0.1f, {50, 50}, 1},  // Ctrl: all to the parent
    };
    for (const Case& c : cases)
    {
        WheelParent parent;
        parent.setBounds(0, 0, 200, 200);
        CorvaneViewport viewport("V");
        parent.addAndMakeVisible(viewport);
        viewport.setBounds(0, 0, 100, 100);
        juce::Component content;
        content.setSize(400, 400);
        viewport.setViewedComponent(&content, false);
        viewport.SetScrollBars(true, c.horizontalAllowed, true, c.horizontalAllowed);
        viewport.SetSingleSteps(1, 1);
        viewport.setViewPosition(50, 50);
        AreaRecorder recorder;
        viewport.AddListener(&recorder);
        viewport.mouseWheelMove(WheelEvent(viewport, c.mods), Wheel(c.dx, c.dy));
        EXPECT_EQ(viewport.getViewPosition(), c.position) << c.dx << " " << c.dy;
        EXPECT_EQ(static_cast<int>(parent.passed.size()), c.passedOn) << c.dx << " " << c.dy;
        EXPECT_EQ(recorder.areas.empty(), c.position == juce::Point<int>(50, 50))
            << "listeners hear every move";
        viewport.setViewedComponent(nullptr, false);
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
