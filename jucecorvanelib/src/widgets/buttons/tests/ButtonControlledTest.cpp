// The parameter-bound button: values written per state, the parameter read back, the discrete
// value attributes and the automatic reset fade (no display needed; the fade is stepped by hand).

#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"
#include "basictools/CException.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;

TEST(ButtonControlled, FadesOutAndSwitchesOffHalfwayThroughTheResetTime)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 0, 1.0f);
    auto& button = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" automatic-reset-ms="100ms"/>)");
    ASSERT_TRUE(button.GetToggleState());

    parameter.value = 0.0f;
    button.UpdateViewFromModel(1);
    ButtonTimerReset& timer = button.GetResetTimer();
    ASSERT_TRUE(timer.isTimerRunning());
    int elapsed = timer.getTimerInterval();
    std::vector<float> alphas;
    while (button.GetToggleState())
    {
        timer.timerCallback();
        alphas.push_back(button.getAlpha());
        if (button.GetToggleState())
            elapsed += timer.getTimerInterval();
    }
    ASSERT_EQ(alphas.size(), 6u);
    const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(alphas[i], expected[i], 2.0f / 255.0f) << "step " << i + 1;
    EXPECT_EQ(alphas[5], 1.0f); // opaque again once off
    EXPECT_EQ(elapsed, 51);
    timer.stopTimer();
}

TEST(ButtonControlled, ResetTimeZeroSwitchesAtOnceAndARiseStopsTheFade)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 0, 1.0f);
    auto& instant =
        build.Build<ButtonControlled>(R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20"/>)");
    parameter.value = 0.0f;
    instant.UpdateViewFromModel(1);
    EXPECT_FALSE(instant.GetToggleState());
    EXPECT_FALSE(instant.GetResetTimer().isTimerRunning());

    parameter.value = 1.0f;
    auto& fading = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" automatic-reset-ms="100"/>)");
    parameter.value = 0.0f;
    fading.UpdateViewFromModel(1);
    fading.GetResetTimer().timerCallback();
    parameter.value = 1.0f;
    fading.UpdateViewFromModel(1);
    EXPECT_TRUE(fading.GetToggleState());
    EXPECT_FALSE(fading.GetResetTimer().isTimerRunning());
    EXPECT_LT(fading.getAlpha(), 1.0f); // left where the fade was
}

TEST(ButtonControlled, WritesTheValueOfItsStateOnlyWhenItDiffers)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 3, 0.0f);
    auto& button = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" state-on-discrete-value="2"/>)");
    std::vector<std::string> sent;
    DeclarativeUI::SignalInfo info;
    ASSERT_TRUE(button.GetSignal("ParameterValueChangedWithParamId", info));
    auto connection = boost::any_cast<boost::signals2::signal<void(int, float)>*>(info.object)
                          ->connect([&sent](int id, float v)
                                    { sent.push_back(std::to_string(id) + ":" + std::to_string(v)); });

    button.SetToggleState(true);
    EXPECT_EQ(parameter.value, 1.0f);
    button.SetToggleState(true); // the parameter holds the value already
    EXPECT_EQ(sent, (std::vector<std::string>{"1:1.000000"}));

    // Read back: on exactly when the index is the on value's.
    for (const auto& [value, on] :
         std::vector<std::pair<float, bool>>{{0.5f, false}, {0.7f, true}, {0.0f, false}})
    {
        parameter.value = value;
        button.UpdateViewFromModel(1);
        EXPECT_EQ(button.GetToggleState(), on) << value;
    }
    connection.disconnect();
}

TEST(ButtonControlled, InvertAndMidiOnly)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 0, 1.0f);
    auto& inverted = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" invert="1"/>)");
    EXPECT_FALSE(inverted.GetToggleState());
    inverted.SetToggleState(true);
    EXPECT_EQ(parameter.value, 0.0f);

    auto& midiOnly = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" midi-only="1"/>)");
    midiOnly.SetToggleState(true);
    EXPECT_EQ(parameter.value, 0.0f);

    // A monostable button writes the on value at the press and the off value at the release.
    auto& held = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" monostable="1"/>)");
    held.mouseDown(Testing::MouseAt(held));
    EXPECT_EQ(parameter.value, 1.0f);
    held.mouseUp(Testing::MouseAt(held));
    EXPECT_EQ(parameter.value, 0.0f);
}

TEST(ButtonControlled, DiscreteValueErrors)
{
    struct Case
    {
        int count;
        const char* attributes;
        const char* message;
    };
    for (const Case& c :
         {Case{3, R"(state-on-discrete-value="3")",
               "buttoncontrolled B: using state-on-discrete-value=\"3\" but param has 3 discrete values."},
          Case{3, R"(state-on-value="1" state-on-discrete-value="1")",
               "buttoncontrolled B: state-on-value and state-on-discrete-value are exclusive."},
          Case{0, R"(state-off-discrete-value="0")",
               "buttoncontrolled B: can't use state-off-discrete-value with non-discrete parameter P1"}})
    {
        Testing::ButtonBuild build;
        build.Parameter(1, c.count);
        try
        {
            build.Build(std::string(R"(<buttoncontrolled title="B" param="P1" x="0" y="0" w="40" h="20" )") +
                        c.attributes + "/>");
            ADD_FAILURE() << c.attributes;
        }
        catch (const CException& e)
        {
            EXPECT_EQ(MessageOf(e), c.message);
        }
    }
    Testing::ButtonBuild build;
    build.Parameter(1, 1);
    auto& single = build.Build<ButtonControlled>(
        R"(<buttoncontrolled param="P1" x="0" y="0" w="40" h="20" state-on-discrete-value="0"/>)");
    EXPECT_EQ(single.stateOnValue, 0.0f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
