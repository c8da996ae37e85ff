// Meters, a clip lamp and a cable manager built from a layout file by the UI builder: the soft
// meter reads its own bands, the lamp lights at full scale, the cable manager finds its ends among
// the children built into it and passes its sub-menus over to the manager.

#include "jucecorvanelib/src/widgets/CableManager.h"
#include "jucecorvanelib/src/widgets/SoftVuMeter.h"
#include "jucecorvanelib/src/widgets/VuMeterClip.h"
#include "jucecorvanelib/src/widgets/VuMeterPeakDisplay.h"
#include "jucecorvanelib/tests/JuceTestEnvironment.h"
#include "jucecorvanelib/tests/LayoutBuildSupport.h"

#include <gtest/gtest.h>

namespace Corvane::JuceCorvaneLib
{
namespace
{

TEST(WidgetsLayout, MetersAndACablePanelBuiltFromALayoutFile)
{
    auto built = DeclarativeUI::Testing::PrepareLayout(
        R"(<gui syntax_version="2"><components x="0" y="0" w="PW" h="PH">
        <softvumeter title="Meter" x="10" y="10" w="12" h="120" param="1" release-time="400">
            <optionalcolor color="#20C040" threshold="-20"/><optionalcolor color="#E0C020" threshold="-6"/>
        </softvumeter>
        <vumeterpeak title="Peak" x="30" y="10" w="60" h="20" param="1"/>
        <vumeterclip title="Clip" x="30" y="40" w="12" h="12" param="1"/>
        <cablemanager title="Patch" x="100" y="10" w="280" h="200" nb-inputs="1" nb-outputs="2" none-index="0">
            <multiple_params param="2"/>
            <output-submenu title="Outputs" display-order="1"/>
            <cableinput title="Patch In 1" x="10" y="10" w="20" h="20" param="2"/>
            <cableoutput title="Patch Out 1" x="240" y="10" w="20" h="20" out-target="None"/>
            <cableoutput title="Patch Out 2" x="240" y="150" w="20" h="20" out-target="Out" cable-color="#20A0E0"/>
        </cablemanager></components></gui>)");
    built.builder->parameters.Parameter(2).items = {"None", "Out"};
    ASSERT_TRUE(DeclarativeUI::Testing::Run(built)) << built.builder->GetLastError();

    auto* meter = dynamic_cast<SoftVuMeter*>(&built.Get("Meter"));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetOptionalColours().size(), 2u);
    EXPECT_TRUE(meter->isTimerRunning()) << "started once its children were loaded";
    EXPECT_EQ(meter->getBounds(), juce::Rectangle<int>(10, 10, 12, 120));
    ASSERT_NE(dynamic_cast<VuMeterPeakDisplay*>(&built.Get("Peak")), nullptr);
    EXPECT_EQ(built.Get("Peak").GetText(), "-inf");
    auto* clip = dynamic_cast<VuMeterClip*>(&built.Get("Clip"));
    ASSERT_NE(clip, nullptr);
    built.builder->parameters.Parameter(1).value = 1.0f;
    clip->UpdateViewFromModel(1);
    EXPECT_TRUE(clip->GetToggleState()) << "lit at full scale";
    built.builder->parameters.Parameter(1).value = 0.0f;

    auto* manager = dynamic_cast<CableManager*>(&built.Get("Patch"));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetOutputSubMenus().size(), 1u);
    built.builder->parameters.Parameter(2).value = 1.0f;
    manager->UpdateViewFromModel(2);
    const Cable& cable = manager->GetCable(0);
    EXPECT_TRUE(cable.GetStyle().isVisible());
    EXPECT_NEAR(cable.GetPoints().front().x, 20.0, 1e-9);
    EXPECT_NEAR(cable.GetPoints().back().y, 160.0, 1e-9);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib
