// Moving the mouse pointer for widgets that drag without bounds; the warp is faked, so no display
// is needed.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/tests/FakePointerWarp.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Calls = std::vector<std::string>;

// The pointer-reset flag is fixed once per process, so one test walks through both states.
TEST(SmartComponentPointer, WarpsToThePhysicalScreenPosition)
{
    Testing::FakePointerWarp warp;
    SmartComponent window("window");
    window.setBounds(100, 100, 300, 200);
    auto* knob = window.AddSmartChild(std::make_unique<SmartComponent>("knob"));
    window.addAndMakeVisible(knob);
    knob->setBounds(10, 20, 40, 40);
    const juce::Point<float> at(5.0f, 6.0f);
    const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, knob, knob, juce::Time(), at, juce::Time(), 1, true);

    // Local positions are taken through every ancestor to the screen.
    knob->SetMouseScreenPosition(e, {5.0f, 6.0f}, false);
    EXPECT_EQ(warp.Calls(), (Calls{"detach", "warp(115,126)", "attach"}));

    // Screen positions are multiplied by the desktop's global scale.
    juce::Desktop::getInstance().setGlobalScaleFactor(2.0f);
    warp.Clear();
    knob->SetMouseScreenPosition(e, {300.0f, 400.0f}, true);
    EXPECT_EQ(warp.Calls(), (Calls{"detach", "warp(600,800)", "attach"}));

    EXPECT_TRUE(SmartComponent::FixPointerResetFlag(true));
    EXPECT_FALSE(SmartComponent::FixPointerResetFlag(false)); // fixed already
    warp.Clear();
    knob->SetMouseScreenPosition(e, {300.0f, 400.0f}, true);
    EXPECT_EQ(warp.Calls(), (Calls{"detach", "warp(-2,-2)", "attach", "detach", "warp(600,800)", "attach"}));
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib::DeclarativeUI
