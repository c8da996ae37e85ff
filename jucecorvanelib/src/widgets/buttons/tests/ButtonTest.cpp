// The image button: its state machine and signals, clicks and their filters, slots, the reading
// of its layout attributes and the knob placement of its switch (no display needed).

#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "basictools/CException.h"
#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvanelib/src/widgets/buttons/Buttons.h"
#include "jucecorvanelib/src/widgets/buttons/CircularButton.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::CallSlot;
using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::SignalLog;
using Lines = std::vector<std::string>;

constexpr std::initializer_list<const char*> kSignals = {"ToggleOn", "ToggleOff", "ToggleStateChanged",
                                                         "ToggleStatus", "ToggleStatusInverted"};

TEST(Button, EachTagMakesItsWidget)
{
    Testing::ButtonBuild build;
    build.Parameter(1, 4);
    const std::string place = R"( param="P1" x="0" y="0" w="40" h="20"/>)";
    EXPECT_EQ(typeid(build.Build("<button" + place)), typeid(Button));
    EXPECT_TRUE(build.Build<Button>("<icon-button" + place).GetIcon().hasIcon);
    EXPECT_EQ(typeid(build.Build("<buttoncontrolled" + place)), typeid(ButtonControlled));
    EXPECT_TRUE(build.Build<ButtonControlled>("<icon-buttoncontrolled" + place).GetIcon().hasIcon);
    EXPECT_TRUE(build.Build<IButton>("<ibutton" + place).IsBound());
    EXPECT_EQ(typeid(build.Build("<circularbutton" + place)), typeid(CircularButton));
}

TEST(Button, MonostableSwitchesOnAtPressAndOffAtReleaseEvenAwayFromIt)
{
    Testing::ButtonBuild build;
    Button& button =
        build.Build<Button>(R"(<button title="B" x="0" y="0" w="40" h="20" monostable="true"/>)");
    SignalLog log;
    log.WatchAll(button, kSignals);

    button.mouseDown(Testing::MouseAt(button));
    EXPECT_TRUE(button.GetToggleState());
    // Not hovered: the pointer has left the button before the release.
    button.mouseUp(Testing::MouseAt(button));
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(log.lines,
              (Lines{"ToggleStateChanged(1)", "ToggleOn()", "ToggleStatus(1)", "ToggleStatusInverted(0)",
                     "ToggleStateChanged(0)", "ToggleOff()", "ToggleStatus(0)", "ToggleStatusInverted(1)"}));

    // Setting the state it has emits the status only.
    log.lines.clear();
    button.SetToggleState(false);
    EXPECT_EQ(log.lines, (Lines{"ToggleStatus(0)", "ToggleStatusInverted(1)"}));
}

TEST(Button, AToggleButtonChangesOnAnAcceptedReleaseOverIt)
{
    struct Case
    {
        const char* filter;
        bool hovered;
        bool right;
        bool toggles;
    };
    for (const Case& c : {Case{"", false, false, false}, Case{"", true, false, true},
                          Case{"", true, true, true}, Case{R"(right-click-only="1")", true, false, false},
                          Case{R"(right-click-only="1")", true, true, true},
                          Case{R"(left-click-only="true")", true, true, false},
                          Case{R"(left-click-only="true")", true, false, true}})
    {
        Testing::ButtonBuild build;
        Button& button =
            build.Build<Button>(std::string(R"(<button x="0" y="0" w="40" h="20" )") + c.filter + "/>");
        button.forcedHover = c.hovered;
        Testing::Click(button, c.right);
        EXPECT_EQ(button.GetToggleState(), c.toggles)
            << c.filter << " hovered " << c.hovered << " right " << c.right;
    }
}

TEST(Button, StateSlots)
{
    struct Case
    {
        double value;
        bool on;
    };
    Testing::ButtonBuild build;
    Button& button = build.Build<Button>(R"(<button x="0" y="0" w="40" h="20"/>)");
    for (const Case& c : {Case{0.5, false}, Case{0.5000001, true}, Case{0.0, false},
                          Case{std::numeric_limits<double>::quiet_NaN(), true}})
    {
        CallSlot<void(double)>(button, "ChangeToggleStateBasedOnMiddle", c.value);
        EXPECT_EQ(button.GetToggleState(), c.on) << c.value;
    }
    CallSlot<void(int)>(button, "ChangeToggleStateReversed", 0);
    EXPECT_TRUE(button.GetToggleState());
    CallSlot<void()>(button, "InverseToggleState");
    EXPECT_FALSE(button.GetToggleState());
}

TEST(Button, ColourSlotsTakeHexadecimalTextsAndTreatOthersAsUnset)
{
    Testing::ButtonBuild build;
    Button& button = build.Build<Button>(R"(<button x="0" y="0" w="40" h="20" text-color="#102030"/>)");
    CallSlot<void(const std::string&)>(button, "SetTextColorActive", std::string("ff00ff00"));
    button.SetToggleState(true);
    EXPECT_EQ(button.GetTextColour().getARGB(), 0xff00ff00u);
    CallSlot<void(const std::string&)>(button, "SetTextColorActive", std::string("zz"));
    EXPECT_EQ(DeclarativeUI::Testing::GetAttribute(button, "text-color-active").AsColour().getARGB(),
              Button::kUnset);
    button.SetToggleState(false);
    EXPECT_EQ(button.GetTextColour().getARGB(), 0xff102030u);
}

TEST(Button, TextsSwapWithTheState)
{
    Testing::ButtonBuild build;
    Button& button = build.Build<Button>(
        R"(<button x="0" y="0" w="40" h="20" text="Off" text-active="On" hover-text="Hover"/>)");
    button.SetToggleState(true);
    EXPECT_EQ(button.GetText(), "On");
    button.SetToggleState(false);
    EXPECT_EQ(button.GetText(), "Off");
}

TEST(Button, ToggleAttributesAndTheirErrors)
{
    Testing::ButtonBuild build;
    auto read = [&build](const std::string& element)
    {
        build.documents.push_back(DeclarativeUI::Testing::Parse(element));
        return Button::GetToggleAttribute(*build.documents.back()->root, build.shared);
    };

    const Button::ToggleAttributes paths = read(R"(<button img-path="skin/b" no-hover-img="true"/>)");
    EXPECT_EQ(paths.imgHoverOn, "skin/bOn.png");
    EXPECT_EQ(paths.imgHoverOff, "skin/bOff.png");
    const Button::ToggleAttributes hover = read(R"(<button img-path="skin/b" img-on="x.png"/>)");
    EXPECT_EQ(hover.imgHoverOff, "skin/bHoverOff.png");
    EXPECT_EQ(hover.imgHoverOn, "x.png");

    const Button::ToggleAttributes monostable = read(R"(<button monostable="1"/>)");
    EXPECT_FALSE(monostable.toggleMode);
    EXPECT_TRUE(monostable.trigOnMouseDown);

    const Button::ToggleAttributes effects = read(
        R"(<button fx1="a" fx1-on-state-off="false" fx2="b" fx2-on="false" fx2-on-state-on="true" fx4="d"/>)");
    EXPECT_EQ(effects.effectStates, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));

    struct Case
    {
        const char* element;
        const char* message;
    };
    for (const Case& c : {Case{R"(<button left-click-only="1" right-click-only="1"/>)",
                               "Does not support both left-click-only and right-click-only used together."},
                          Case{R"(<button border-hover-color="0x00ffffff"/>)",
                               "Cannot use transparentwhite colour for attribute border-hover-color on "
                               "component buttonas it is "
                               "the default value"}})
    {
        try
        {
            read(c.element);
            ADD_FAILURE() << c.element;
        }
        catch (const CException& e)
        {
            EXPECT_EQ(MessageOf(e), c.message);
        }
    }
}

TEST(Button, SwitchKnobSitsAtItsSideWithTheSameInset)
{
    Testing::ButtonBuild build;
    Button& button = build.Build<Button>(
        R"(<button x="0" y="0" w="60" h="20" switch="true" switch-w="16" switch-h="16" switch-position="l" )"
        R"(switch-active="r"/>)");
    EXPECT_EQ(button.GetSwitchKnobArea(false), juce::Rectangle<float>(2, 2, 16, 16));
    EXPECT_EQ(button.GetSwitchKnobArea(true), juce::Rectangle<float>(42, 2, 16, 16));

    Button& corner = build.Build<Button>(
        R"(<button x="0" y="0" w="60" h="20" switch="1" switch-w="16" switch-h="16" switch-position="tl"/>)");
    EXPECT_EQ(corner.GetSwitchKnobArea(false).getPosition(), juce::Point<float>(0, 0));
}

TEST(Button, IconAttributesAndLayout)
{
    Testing::ButtonBuild build;
    Button& iconOnly =
        build.Build<Button>(R"(<icon-button x="0" y="0" w="100" h="30" icon-text="A" icon-fontsize="14"/>)");
    const float glyph = std::ceil(iconOnly.GetIconFont().getStringWidthFloat("A"));
    EXPECT_FLOAT_EQ(iconOnly.GetIcon().w, glyph / 100.0f);
    EXPECT_FLOAT_EQ(iconOnly.GetIcon().x, (1.0f - glyph / 100.0f) / 2.0f);
    EXPECT_FLOAT_EQ(iconOnly.GetIcon().fontRatio, 0.14f);

    Button& beside = build.Build<Button>(
        R"(<icon-button x="0" y="0" w="200" h="30" text="Label" icon-text="A" icon-fontsize="14"/>)");
    const float gw = std::ceil(beside.GetIconFont().getStringWidthFloat("A")) / 200.0f;
    EXPECT_FLOAT_EQ(beside.GetIcon().w, std::min((1.0f - gw) / 2.0f, 0.04f) + gw);
    EXPECT_FLOAT_EQ(beside.GetTextLayer().GetArea().getX(), (beside.GetIcon().w + 0.04f) * 200.0f);

    struct Case
    {
        const char* element;
        const char* message;
    };
    for (const Case& c :
         {Case{R"(<icon-button icon-x="2" vertical-icon="1"/>)",
               "icon-button: icon-[x/y/w/h] incompatible with icon-margin, vertical-icon and "
               "text-before-icon."},
          Case{R"(<icon-button icon-margin="2" icon-margin-after="1"/>)",
               "icon-button: Can't set icon-margin if icon-margin-before or icon-margin-after is "
               "set."}})
    {
        build.documents.push_back(DeclarativeUI::Testing::Parse(c.element));
        try
        {
            Button::GetIconAttribute(*build.documents.back()->root, build.shared);
            ADD_FAILURE() << c.element;
        }
        catch (const CException& e)
        {
            EXPECT_EQ(MessageOf(e), c.message);
        }
    }
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
