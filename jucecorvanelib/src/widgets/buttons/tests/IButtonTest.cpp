// The skin button and its composed variants: the factory's types, the values written per state,
// the state read back, clicks, and what each feature adds (no display needed).

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/widgets/buttons/Buttons.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/SmartComponentTestSupport.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

using DeclarativeUI::Testing::MessageOf;
using DeclarativeUI::Testing::SignalLog;
using Lines = std::vector<std::string>;
using Rect = juce::Rectangle<float>;

std::string BuildError(Testing::ButtonBuild& build, const std::string& element)
{
    try
    {
        build.Build(element);
    }
    catch (const CException& e)
    {
        return MessageOf(e);
    }
    return "no error";
}

TEST(IButton, TheTypeChoosesTheVariant)
{
    Testing::ButtonBuild build;
    build.Parameter(1, 4);
    build.shared.predefinedStyles["s"].node =
        build.documents.emplace_back(DeclarativeUI::Testing::Parse(R"(<style type="toggle-switch"/>)"))->root;
    auto& plain = build.Build<IButton>(R"(<ibutton x="0" y="0" w="40" h="20"/>)");
    EXPECT_FALSE(plain.IsBound());
    EXPECT_EQ(typeid(plain), typeid(IButton));
    EXPECT_NE(dynamic_cast<ToggleSwitchIButton*>(
                  &build.Build(R"(<ibutton predefined-style="s" x="0" y="0" w="60" h="20"/>)")),
              nullptr);
    EXPECT_NE(dynamic_cast<IconIButton*>(&build.Build(R"(<ibutton type="icon" x="0" y="0" w="60" h="20"/>)")),
              nullptr);
    EXPECT_NE(dynamic_cast<MouseGroupIButton*>(
                  &build.Build(R"(<ibutton type="mousegroup" x="0" y="0" w="60" h="20"/>)")),
              nullptr);
    EXPECT_NE(dynamic_cast<IncrementIButton*>(
                  &build.Build(R"(<ibutton type="increment" param="P1" x="0" y="0" w="60" h="20"/>)")),
              nullptr);
    EXPECT_EQ(BuildError(build, R"(<ibutton type="Icon"/>)"), "IButton: Button unknown type='Icon'");

    // A variant's map keeps the button's attributes beside its type.
    auto& knob =
        build.Build<ToggleSwitchIButton>(R"(<ibutton type="toggle-switch" x="0" y="0" w="60" h="20"/>)");
    EXPECT_EQ(DeclarativeUI::Testing::GetAttribute(knob, "type").AsString(), "toggle-switch");
    EXPECT_EQ(knob.GetAttributesMap().GetClassKey(), "ibutton");
    for (const char* name : {"monostable", "active-bg-color", "switch-bg-color", "switch-pos"})
        EXPECT_NE(knob.GetAttributesMap().FindAttributeDef(name), nullptr) << name;
}

TEST(IButton, WritesItsValuesAndReadsTheStateBack)
{
    Testing::ButtonBuild build;
    auto& parameter = build.Parameter(1, 5);
    auto& button =
        build.Build<IButton>(R"(<ibutton param="P1" x="0" y="0" w="40" h="20" active-discrete-value="2"/>)");
    SignalLog log;
    log.WatchAll(button, {"ToggleStateChanged", "ToggledOn", "ToggledOff"});

    button.SetToggleState(true);
    EXPECT_EQ(parameter.value, 0.5f);
    button.SetToggleState(false);
    EXPECT_EQ(parameter.value, 0.0f);

    // Only the exact value turns it on, and reading never writes back.
    parameter.value = 0.49f;
    button.UpdateViewFromModel(1);
    EXPECT_FALSE(button.GetToggleState());
    parameter.value = 0.5f;
    button.UpdateViewFromModel(1);
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(parameter.value, 0.5f);
    EXPECT_EQ(log.lines, (Lines{"ToggleStateChanged(1)", "ToggledOn()", "ToggleStateChanged(0)",
                                "ToggledOff()", "ToggleStateChanged(1)", "ToggledOn()"}));

    build.Parameter(2, 1);
    EXPECT_EQ(BuildError(build, R"(<ibutton title="B" param="P2" x="0" y="0" w="40" h="20"/>)"),
              "[IButton] B: active-value and inactive-value cannot be the same.");
}

TEST(IButton, ClicksByMode)
{
    struct Case
    {
        const char* attributes;
        bool afterPress;
        bool afterRelease;
    };
    for (const Case& c :
         {Case{"", false, true}, Case{R"(trig-on-mouse-down="1")", true, true},
          Case{R"(monostable="1")", true, false},
          Case{R"(monostable="1" trig-on-mouse-down="1")", true, false}, Case{R"(disable="1")", false, false},
          Case{R"(disable="1" react-to-mouse-when-disabled="1")", false, true}})
    {
        Testing::ButtonBuild build;
        auto& button =
            build.Build<IButton>(std::string(R"(<ibutton x="0" y="0" w="40" h="20" )") + c.attributes + "/>");
        button.mouseDown(Testing::MouseAt(button));
        EXPECT_EQ(button.GetToggleState(), c.afterPress) << c.attributes;
        button.mouseUp(Testing::MouseAt(button));
        EXPECT_EQ(button.GetToggleState(), c.afterRelease) << c.attributes;
    }
}

TEST(IButton, AControllerThatTakesThePressBlocksTheClick)
{
    struct TakingController : DeclarativeUI::Testing::FakeController
    {
        using FakeController::FakeController;
        bool HandleMouseDown(bool, bool) override { return true; }
    };
    struct TakingGenerator : DeclarativeUI::Testing::FakeGenerator
    {
        std::unique_ptr<IParameterController>
        CreateParameterController(std::uint32_t id, DeclarativeUI::SmartComponent*,
                                  DeclarativeUI::IViewControlled*) override
        {
            return std::make_unique<TakingController>(id, Parameter(id));
        }
    } generator;
    Testing::ButtonBuild build;
    build.shared.generator = &generator;
    auto& button = build.Build<IButton>(R"(<ibutton param="P1" x="0" y="0" w="40" h="20"/>)");
    Testing::Click(button);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(generator.Parameter(1).value, 0.0f);
}

TEST(IButtonFeatures, IconAndTextArePlacedTogether)
{
    struct Case
    {
        CvDrawable::Sides position;
        Rect icon;
        Rect text;
    };
    const Rect textBox(0, 0, 40, 12);
    const Rect iconBox(0, 0, 10, 8);
    for (const Case& c : {Case{CvDrawable::kLeft, {20, 0, 10, 30}, {40, 0, 40, 30}},
                          Case{CvDrawable::kRight, {70, 0, 10, 30}, {20, 0, 40, 30}},
                          Case{CvDrawable::kTop, {0, 0, 100, 8}, {0, 18, 100, 12}},
                          Case{CvDrawable::kBottom, {0, 22, 100, 8}, {0, 0, 100, 12}}})
    {
        const auto [icon, text] = WithIcon::PlaceIconAndText(c.position, 100, 30, textBox, iconBox, 10);
        EXPECT_EQ(icon, c.icon) << c.position;
        EXPECT_EQ(text, c.text) << c.position;
    }
    Testing::ButtonBuild build;
    for (const char* all : {"a", "1"})
        EXPECT_EQ(
            BuildError(build,
                       std::string(R"(<ibutton type="icon" x="0" y="0" w="40" h="20" icon-auto-position=")") +
                           all + R"("/>)"),
            "[WithIcon] Cannot use '1' as a valid icon-auto-position. Must either be 't', 'b', 'l' or 'r'.");
}

TEST(IButtonFeatures, ToggleSwitchKnobFollowsTheState)
{
    Testing::ButtonBuild build;
    auto& button = build.Build<ToggleSwitchIButton>(
        R"(<ibutton type="toggle-switch" x="0" y="0" w="60" h="20" switch-w="16" switch-h="16" switch-bg-color="#ffffff"/>)");
    EXPECT_EQ(button.GetKnobSkin(false).GetArea(), Rect(2, 2, 16, 16));
    EXPECT_EQ(button.GetKnobSkin(true).GetArea(), Rect(42, 2, 16, 16));
    auto& corner = build.Build<ToggleSwitchIButton>(
        R"(<ibutton type="toggle-switch" x="0" y="0" w="60" h="20" switch-w="16" switch-h="16" switch-pos="tl"/>)");
    EXPECT_EQ(corner.GetKnobSkin(false).GetArea().getPosition(), juce::Point<float>(0, 0));
}

TEST(IButtonFeatures, IncrementStepsTheParameterOnRelease)
{
    struct Case
    {
        int count;
        int start;
        const char* attributes;
        int expected;
    };
    for (const Case& c :
         {Case{4, 3, "", 0}, Case{4, 3, R"(wrap="0")", 3}, Case{5, 0, R"(skip-values="1,2")", 3},
          Case{5, 3, R"(skip-values="1,2" increment="-1")", 0}, Case{5, 0, R"(increment="-1")", 4},
          Case{4, 1, R"(increment="6")", 3}})
    {
        Testing::ButtonBuild build;
        auto& parameter =
            build.Parameter(1, c.count, static_cast<float>(c.start) / static_cast<float>(c.count - 1));
        auto& button = build.Build<IncrementIButton>(
            std::string(R"(<ibutton type="increment" param="P1" x="0" y="0" w="40" h="20" )") + c.attributes +
            "/>");
        EXPECT_TRUE(button.IsMonostable());
        Testing::Click(button);
        EXPECT_FLOAT_EQ(parameter.value, static_cast<float>(c.expected) / static_cast<float>(c.count - 1))
            << c.count << " values from " << c.start << " " << c.attributes;
        // The parameter never moves the button.
        button.UpdateViewFromModel(1);
        EXPECT_FALSE(button.GetToggleState());
    }

    struct Failure
    {
        int count;
        const char* attributes;
        const char* message;
    };
    for (const Failure& f :
         {Failure{5, R"(skip-values="5")",
                  "[WithParamIncrement] B: invalid skipped value 5. Parameter only has 5 discrete values."},
          Failure{2, R"(skip-values="0,1")", "[WithParamIncrement] B: all its values are skipped, wtf bro ?"},
          Failure{0, "", "[WithParamIncrement] B doesn't control a discrete parameter."},
          Failure{-1, "", "[WithParamIncrement] B doesn't control any parameter."}})
    {
        Testing::ButtonBuild build;
        std::string param;
        if (f.count >= 0)
        {
            build.Parameter(1, f.count);
            param = R"(param="P1" )";
        }
        EXPECT_EQ(BuildError(build, R"(<ibutton title="B" type="increment" x="0" y="0" w="40" h="20" )" +
                                        param + f.attributes + "/>"),
                  f.message);
    }
}

TEST(IButtonFeatures, IncrementOverADiscreteParameterWithoutValuesFailsItsBuild)
{
    struct NoValues : DeclarativeUI::Testing::FakeController
    {
        using FakeController::FakeController;
        bool IsDiscrete() const override { return true; }
    };
    struct Generator : DeclarativeUI::Testing::FakeGenerator
    {
        std::unique_ptr<IParameterController>
        CreateParameterController(std::uint32_t id, DeclarativeUI::SmartComponent*,
                                  DeclarativeUI::IViewControlled*) override
        {
            return std::make_unique<NoValues>(id, Parameter(id));
        }
    } generator;
    Testing::ButtonBuild build;
    build.shared.generator = &generator;
    EXPECT_EQ(
        BuildError(build, R"(<ibutton title="B" type="increment" param="P1" x="0" y="0" w="40" h="20"/>)"),
        "[WithParamIncrement] B controls a discrete parameter without values.");
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
