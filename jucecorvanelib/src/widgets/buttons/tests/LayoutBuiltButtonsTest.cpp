// Buttons built by the UI builder from a layout: a held button drives a skin button through a
// connection, the skin button writes its parameter, and a stepper steps another; the bound ones
// join the parameter tooltips and the kinds built are recorded (no display).

#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "jucecorvanelib/src/widgets/buttons/CircularButton.h"
#include "jucecorvanelib/src/widgets/buttons/IButton.h"
#include "jucecorvanelib/src/widgets/buttons/tests/ButtonTestSupport.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(LayoutBuiltButtons, AHeldButtonDrivesASkinButtonAndItsParameter)
{
    auto built = DeclarativeUI::Testing::PrepareLayout(R"(<gui syntax_version="2">
  <sharedcomponents><messagemanager/></sharedcomponents>
  <components x="0" y="0" w="PW" h="PH">
    <button title="Hold" x="10" y="10" w="60" h="20" monostable="true" text="Hold"/>
    <ibutton title="Lamp" x="80" y="10" w="60" h="20" param="1" active-bg-color="#ff0000"/>
    <circularbutton title="Step" x="150" y="10" w="20" h="20" param="2" values-skipped="1"/>
  </components>
  <actions>
    <connect src="Hold" signal="ToggleOn" dest="Lamp" slot="SwitchOn"/>
    <connect src="Hold" signal="ToggleOff" dest="Lamp" slot="SwitchOff"/>
  </actions>
</gui>)");
    auto& parameters = built.builder->parameters;
    parameters.Parameter(2).items = {"a", "b", "c"};
    DeclarativeUI::Testing::UseQuietMessageManager(built);
    built.builder->GetSharedState().recordUsedComponents = true;
    ASSERT_TRUE(DeclarativeUI::Testing::Run(built)) << built.builder->GetLastError();

    auto& hold = dynamic_cast<Button&>(built.Get("Hold"));
    auto& lamp = dynamic_cast<IButton&>(built.Get("Lamp"));
    hold.mouseDown(Testing::MouseAt(hold));
    EXPECT_TRUE(lamp.GetToggleState());
    EXPECT_EQ(parameters.Parameter(1).value, 1.0f);
    hold.mouseUp(Testing::MouseAt(hold));
    EXPECT_FALSE(lamp.GetToggleState());
    EXPECT_EQ(parameters.Parameter(1).value, 0.0f);

    auto& step = dynamic_cast<CircularButton&>(built.Get("Step"));
    Testing::Click(step);
    EXPECT_EQ(parameters.Parameter(2).value, 1.0f);

    const DeclarativeUI::SShared& shared = built.builder->GetSharedState();
    ASSERT_NE(shared.paramTooltipManager, nullptr);
    const auto& tipped = shared.paramTooltipManager->GetComponents();
    EXPECT_EQ(tipped.size(), 2u) << "the unbound button has no parameter tooltip";
    EXPECT_EQ(tipped.count(&lamp), 1u);
    EXPECT_EQ(tipped.count(&step), 1u);
    EXPECT_EQ(shared.usedComponents.count("IButton"), 1u);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
